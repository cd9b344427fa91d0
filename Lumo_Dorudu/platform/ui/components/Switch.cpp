#include "platform/ui/components/Switch.h"

#include <QtGui/QPainter>

namespace lumo::ui {

namespace {
constexpr int kTrackWidth = 51;
constexpr int kTrackHeight = 31;
constexpr int kThumbInset = 2;
} // namespace

Switch::Switch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::setThumbTintColor(const QColor &color)
{
    m_thumbTint = color;
    update();
}

QSize Switch::sizeHint() const { return {kTrackWidth, kTrackHeight}; }

bool Switch::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void Switch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? m_onTint : m_offTint);
    p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    const qreal thumb = kTrackHeight - 2 * kThumbInset;
    // The thumb's "on" end is the trailing one, so it mirrors in right-to-left languages.
    const bool atRight = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal x = atRight ? track.right() - kThumbInset - thumb : track.left() + kThumbInset;
    p.setBrush(m_thumbTint);
    p.drawEllipse(QRectF(x, track.top() + kThumbInset, thumb, thumb));
}

} // namespace lumo::ui
