/*
 * Shows a horizontal pager whose position m_offset is counted in pages. Whole-numbered slots map
 * to item indices, wrapping around when the carousel is infinite. layoutCells() keeps widgets only
 * for the slots near the view. Widgets that leave go to a pool, and new slots get a widget through
 * dequeueCell() and the provider. reloadData() parks the shown widgets in m_stale by slot, so each
 * place gets its own widget back. Drags, taps, automatic sliding and scrollToItem() all move the
 * offset, either directly or through the Animator, and setOffset() relayouts and reports index
 * changes.
 */
#include "platform/ui/components/CarouselView.h"

#include "platform/ui/lists/ReusableCell.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace lumo::ui {
namespace {

constexpr double kDragThreshold = 6;      // pixels before a press becomes a drag
constexpr double kFlipShare = 0.15;       // share of a page a drag must cover to change page

int positiveModulo(int value, int modulus)
{
    // C++ % keeps the sign of the value, so -1 % 5 is -1; adding the modulus turns it into 4.
    const int result = value % modulus;
    return result < 0 ? result + modulus : result;
}

} // namespace

CarouselView::CarouselView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void CarouselView::setNumberOfItems(int count)
{
    m_count = std::max(0, count);
    reloadData();
}

void CarouselView::reloadData()
{
    m_animator.stop();
    // Keep the widgets: rebuilding them would abort the poster downloads they have in flight only
    // to start the same ones again. Each place first gets back the widget it showed.
    poolStaleCells();
    // Any leftovers from an earlier reload are pooled first. The visible widgets then become the
    // stale set, keyed by the slot they held.
    m_stale.swap(m_visible);
    // The position settles on a whole page, and for a finite carousel it is clamped into range
    // after the count changed.
    const double settled = m_count == 0 ? 0 : std::round(m_offset);
    m_offset = m_infinite || m_count == 0 ? settled : std::clamp(settled, 0.0, double(m_count - 1));
    // Updated silently, so a reload does not emit currentIndexChanged.
    m_lastIndex = currentIndex();
    layoutCells();
    // Stale widgets that no place asked for again are hidden and kept in the pool.
    poolStaleCells();
}

void CarouselView::poolStaleCells()
{
    for (QWidget *cell : std::as_const(m_stale)) {
        cell->hide();
        m_reusable.append(cell);
    }
    m_stale.clear();
}

QWidget *CarouselView::dequeueCell(int slot, int index)
{
    // The widget that last held this slot comes first; otherwise any pooled widget is used.
    QWidget *reusable = m_stale.take(slot);
    if (!reusable && !m_reusable.isEmpty())
        reusable = m_reusable.takeLast();
    if (auto *cell = qobject_cast<ReusableCell *>(reusable))
        cell->prepareForReuse();
    QWidget *cell = m_provider(index, reusable);
    // A widget the provider did not reuse is discarded, so the pool never grows with widgets that
    // will not be handed out again.
    if (reusable && cell != reusable) {
        reusable->hide();
        reusable->deleteLater();
    }
    if (cell && cell->parentWidget() != this)
        cell->setParent(this);
    return cell;
}

void CarouselView::setItemSize(QSize size) { m_itemSize = size; layoutCells(); }
QSize CarouselView::itemSize() const { return m_itemSize.isEmpty() ? size() : m_itemSize; }
void CarouselView::setInteritemSpacing(int spacing) { m_spacing = std::max(0, spacing); layoutCells(); }
void CarouselView::setInfinite(bool infinite) { m_infinite = infinite; reloadData(); }
void CarouselView::setTransformer(Transformer transformer) { m_transformer = transformer; layoutCells(); }

void CarouselView::setAutomaticSlidingInterval(double seconds)
{
    m_slideInterval = seconds;
    if (seconds <= 0) {
        m_slider.stop();
        return;
    }
    m_slider.start(seconds, [this] {
        // A tick is skipped while a finger is down or when there is nothing to page to.
        if (m_pressed || m_count < 2)
            return;
        // A finite carousel on its last item jumps back to the first with an animation, rather
        // than stopping there.
        if (!m_infinite && currentIndex() == m_count - 1)
            scrollToItem(0);
        else
            animateTo(std::round(m_offset) + 1);
    });
}

double CarouselView::pitch() const
{
    // This is at least 1, so the divisions by it never divide by zero. An item 300 wide with
    // spacing 10 gives 310.
    return std::max(1, itemSize().width() + m_spacing);
}

int CarouselView::direction() const
{
    return layoutDirection() == Qt::RightToLeft ? -1 : 1;
}

int CarouselView::indexForSlot(int slot) const
{
    if (m_count == 0)
        return -1;
    if (m_infinite)
        return positiveModulo(slot, m_count);
    // Slots outside 0..count-1 show nothing in a finite carousel.
    return slot >= 0 && slot < m_count ? slot : -1;
}

int CarouselView::currentIndex() const
{
    // Rounds to the nearest page, so an offset of 2.6 reports the item of slot 3.
    return m_count == 0 ? 0 : std::max(0, indexForSlot(static_cast<int>(std::lround(m_offset))));
}

QWidget *CarouselView::cellForItem(int index) const
{
    // The slot nearest to the current position wins when an endless carousel shows an item twice.
    QWidget *best = nullptr;
    double distance = 1e9;
    for (auto it = m_visible.begin(); it != m_visible.end(); ++it) {
        // In an endless carousel with two items, slots 1 and 3 both show item 1; the slot closer
        // to the offset is returned.
        if (indexForSlot(it.key()) == index && std::abs(it.key() - m_offset) < distance) {
            distance = std::abs(it.key() - m_offset);
            best = it.value();
        }
    }
    return best;
}

int CarouselView::cellCount() const
{
    return static_cast<int>(m_visible.size() + m_reusable.size());
}

double CarouselView::clampOffset(double offset) const
{
    if (m_infinite || m_count == 0)
        return offset;
    return std::clamp(offset, 0.0, double(m_count - 1));
}

void CarouselView::setOffset(double offset)
{
    m_offset = offset;
    layoutCells();
    const int index = currentIndex();
    if (index != m_lastIndex) {
        m_lastIndex = index;
        emit currentIndexChanged(index);
    }
}

void CarouselView::layoutCells()
{
    if (!m_provider || m_count == 0 || width() <= 0) {
        for (QWidget *cell : std::as_const(m_visible)) {
            cell->hide();
            m_reusable.append(cell);
        }
        m_visible.clear();
        return;
    }
    const QSize item = itemSize();
    // Covers half the width in pages plus one spare slot on each side. Width 320 with pitch 310
    // gives span about 1.52, and offset 2 gives slots 0..4.
    const double span = width() / 2.0 / pitch() + 1;
    const int first = static_cast<int>(std::floor(m_offset - span));
    const int last = static_cast<int>(std::ceil(m_offset + span));

    // Hand back the cells that left the view before asking for new ones.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // Widgets are pooled before the loop below, so the loop can reuse them in the same pass.
        if (it.key() < first || it.key() > last || indexForSlot(it.key()) < 0) {
            it.value()->hide();
            m_reusable.append(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (int slot = first; slot <= last; ++slot) {
        const int index = indexForSlot(slot);
        if (index < 0)
            continue;
        QWidget *cell = m_visible.value(slot);
        if (!cell) {
            cell = dequeueCell(slot, index);
            // A null from the provider leaves that slot empty.
            if (!cell)
                continue;
            m_visible.insert(slot, cell);
        }
        const double distance = slot - m_offset;
        double scale = 1.0;
        double alpha = 1.0;
        if (m_transformer == Transformer::ScaleAndFade) {
            // The effect grows with distance up to one page. At half a page away, scale is 1 -
            // 0.35 × 0.5 = 0.825 and alpha is 1 - 0.4 × 0.5 = 0.8.
            const double away = std::min(1.0, std::abs(distance));
            scale = 1.0 - (1.0 - kMinimumScale) * away;
            alpha = 1.0 - (1.0 - kMinimumAlpha) * away;
        }
        const QSizeF size(item.width() * scale, item.height() * scale);
        // Right-to-left layouts mirror the direction, so later pages sit to the left.
        const double centreX = width() / 2.0 + direction() * distance * pitch();
        cell->setGeometry(QRectF(QPointF(centreX - size.width() / 2, (height() - size.height()) / 2), size).toRect());
        if (m_transformer == Transformer::ScaleAndFade) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(cell->graphicsEffect());
            // The effect is made once per widget and then reused across layouts and reuse.
            if (!effect) {
                effect = new QGraphicsOpacityEffect(cell);
                cell->setGraphicsEffect(effect);
            }
            effect->setOpacity(alpha);
        }
        cell->show();
    }
}

void CarouselView::scrollToItem(int index, bool animated)
{
    if (m_count == 0 || index < 0 || index >= m_count)
        return;
    double target = index;
    if (m_infinite) {
        // The nearest slot that shows `index`.
        const int base = static_cast<int>(std::lround(m_offset));
        // This picks the nearest slot for the index. With 5 items and base slot 7 showing item 2,
        // scrolling to item 0 gives delta 3, which is more than half of 5, so it becomes -2 and
        // the target is slot 5.
        int delta = positiveModulo(index - indexForSlot(base), m_count);
        if (delta > m_count / 2)
            delta -= m_count;
        target = base + delta;
    }
    if (animated)
        animateTo(target);
    else {
        m_animator.stop();
        setOffset(target);
    }
}

void CarouselView::animateTo(double target)
{
    target = clampOffset(target);
    const double from = m_offset;
    // The offset moves linearly in pages from where it is now; the Animator applies the easing.
    m_animator.start(kScrollDuration, [this, from, target](double p) { setOffset(from + (target - from) * p); });
}

void CarouselView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void CarouselView::mousePressEvent(QMouseEvent *event)
{
    // A press stops any animation, so a drag starts from the position on screen.
    m_animator.stop();
    m_pressed = true;
    m_dragged = false;
    m_pressX = event->position().x();
    m_pressOffset = m_offset;
    event->accept();
}

void CarouselView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_count == 0)
        return;
    const double dx = event->position().x() - m_pressX;
    if (!m_dragged && std::abs(dx) < kDragThreshold)
        return;
    m_dragged = true;
    // Dragging left (negative dx in left-to-right) moves the offset forward. A finite carousel
    // stops at its ends.
    setOffset(clampOffset(m_pressOffset - direction() * dx / pitch()));
}

void CarouselView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_count == 0)
        return;
    if (!m_dragged) {
        // A tap: the item under the finger.
        const double x = event->position().x() - width() / 2.0;
        const int slot = static_cast<int>(std::lround(m_offset + direction() * x / pitch()));
        // Only a tap within half an item width of the centre selects, which means only the centred
        // page.
        if (std::abs(direction() * x) <= itemSize().width() / 2.0 && indexForSlot(slot) >= 0)
            emit didSelectItem(indexForSlot(slot));
        return;
    }
    const double moved = m_offset - m_pressOffset;
    double target = std::round(m_offset);
    // A drag that covers at least 0.15 of a page but still rounds back to the starting page turns
    // one page anyway. With pitch 310, a 60-pixel drag moves about 0.19 of a page and flips.
    if (std::abs(moved) >= kFlipShare && target == std::round(m_pressOffset))
        target += moved > 0 ? 1 : -1;
    target = clampOffset(target);
    emit willEndDragging(indexForSlot(static_cast<int>(target)));
    animateTo(target);
}

} // namespace lumo::ui
