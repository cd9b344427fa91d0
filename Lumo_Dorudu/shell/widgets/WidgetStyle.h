#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>

class QPainter;
class QWidget;

namespace lumo {

/// Fills `widget`'s bounds with `color`, with rounded corners of `radius`.
void paintRoundedBackground(QWidget *widget, QPainter &painter, const QColor &color, double radius);

/// With `clips` and a radius, cuts `widget` and its children to its rounded bounds; call on resize.
void updateRoundedMask(QWidget *widget, double radius, bool clips);

/// A template image: every visible pixel takes `tint`, keeping the image's own alpha.
QImage tintedTemplate(const QImage &image, const QColor &tint);

/// Sets the text colour of a label-like widget.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace lumo
