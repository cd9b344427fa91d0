#include "details/views/Painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

namespace lumo {

void paintRoundedCard(QWidget *widget, const QColor &color, double radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.fillPath(path, color);
}

QRect mirroredFor(const QWidget *widget, const QRect &rect)
{
    if (widget->layoutDirection() != Qt::RightToLeft)
        return rect;
    return QRect(widget->width() - rect.right() - 1, rect.top(), rect.width(), rect.height());
}

} // namespace lumo
