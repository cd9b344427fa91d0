#include "details/views/Painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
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

void alignToReadingSide(QLabel *label)
{
    const Qt::Alignment side = label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(side | Qt::AlignAbsolute | (label->alignment() & Qt::AlignVertical_Mask));
}

} // namespace lumo
