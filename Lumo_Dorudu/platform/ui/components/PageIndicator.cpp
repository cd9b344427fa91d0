/*
 * Draws one dot per page, then a second dot in the current colour at m_position. m_position is a
 * page number that may be fractional and that the animator moves toward the current page. Changing
 * the page count snaps both values at once, while setCurrentPage emits its signal before the glide
 * starts. sizeHint and dotCentre use the same row-width formula, so the dots stay centred in
 * whatever width the widget gets.
 */
#include "platform/ui/components/PageIndicator.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace lumo::ui {

PageIndicator::PageIndicator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageIndicator::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // With zero pages the upper bound is max(0, -1) = 0, so the current page becomes 0 rather than
    // -1.
    const int page = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    // The glide is stopped before snapping, so a running animation cannot move the dot back toward
    // a page that may no longer exist.
    m_animator.stop();
    m_current = page;
    m_position = page;
    updateGeometry();
    update();
}

void PageIndicator::setCurrentPage(int page, bool animated)
{
    if (m_pages == 0)
        return;
    page = std::clamp(page, 0, m_pages - 1);
    // Asking for the same page while a glide runs still restarts it, so the dot heads back to that
    // page from wherever it is drawn.
    if (page == m_current && !m_animator.isRunning())
        return;
    // The glide starts from the drawn position, not the old page: going from 1.4 to page 3,
    // progress 0.5 draws the dot at 2.2.
    const qreal from = m_position;
    m_current = page;
    emit currentPageChanged(page);
    m_animator.start(animated ? kAnimationDuration : 0, [this, from, page](double p) {
        m_position = from + (page - from) * p;
        update();
    });
}

void PageIndicator::setDotColor(const QColor &color) { m_dotColor = color; update(); }
void PageIndicator::setCurrentDotColor(const QColor &color) { m_currentColor = color; update(); }
void PageIndicator::setDotRadius(qreal radius) { m_radius = radius; updateGeometry(); update(); }
void PageIndicator::setSpacing(qreal spacing) { m_spacing = spacing; updateGeometry(); update(); }
void PageIndicator::setHidesForSinglePage(bool hides) { m_hidesForSinglePage = hides; update(); }

QSize PageIndicator::sizeHint() const
{
    // For example, 3 pages with radius 4 and spacing 6 give 24 + 12 = 36, so the hint is 38 by 10.
    const qreal width = m_pages * 2 * m_radius + std::max(0, m_pages - 1) * m_spacing;
    return QSize(static_cast<int>(std::ceil(width)) + 2, static_cast<int>(std::ceil(2 * m_radius)) + 2);
}

QPointF PageIndicator::dotCentre(qreal page) const
{
    const qreal total = m_pages * 2 * m_radius + std::max(0, m_pages - 1) * m_spacing;
    // The row is centred and each page adds one diameter plus one spacing: in a 100-wide widget
    // with that 36-wide row, page 0 sits at 32 + 4 = 36 and page 1 at 50.
    qreal x = (width() - total) / 2 + m_radius + page * (2 * m_radius + m_spacing);
    if (layoutDirection() == Qt::RightToLeft)
        x = width() - x;
    return {x, height() / 2.0};
}

void PageIndicator::paintEvent(QPaintEvent *)
{
    // Nothing is drawn in these cases, but sizeHint still reserves the space.
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_dotColor);
    for (int i = 0; i < m_pages; ++i)
        painter.drawEllipse(dotCentre(i), m_radius, m_radius);
    // The current dot is painted last, over the plain dots, and sits between two of them while
    // gliding.
    painter.setBrush(m_currentColor);
    painter.drawEllipse(dotCentre(m_position), m_radius, m_radius);
}

} // namespace lumo::ui
