/*
 * Collects helpers for rounded widgets: a rounded fill of a widget's bounds, a mask that cuts the
 * widget to the same shape, a tint for single-colour images, and a palette setter for text colour.
 */
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

namespace lumo {

void paintRoundedBackground(QWidget *widget, QPainter &painter, const QColor &color, double radius)
{
    // A fully transparent colour draws nothing and leaves the painter untouched.
    if (color.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.restore();
}

void updateRoundedMask(QWidget *widget, double radius, bool clips)
{
    // Without clipping, a radius or a non-empty size, the mask is removed and the full rectangle
    // shows.
    if (!clips || radius <= 0 || widget->width() <= 0 || widget->height() <= 0) {
        widget->clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), radius, radius);
    // The path is flattened to a polygon, so the mask's edge is stepped rather than antialiased.
    widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QImage tintedTemplate(const QImage &image, const QColor &tint)
{
    if (image.isNull())
        return {};
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceIn keeps each pixel's alpha and replaces its colour with the tint. Fully transparent
    // pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), tint);
    return out;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

} // namespace lumo
