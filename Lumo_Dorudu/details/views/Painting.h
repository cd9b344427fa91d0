#pragma once

#include <QtCore/QRect>
#include <QtGui/QColor>

class QWidget;

namespace lumo {

/// Fills `widget` with a rounded card of `color` (called from its paint event).
void paintRoundedCard(QWidget *widget, const QColor &color, double radius);
/// `rect`, laid out left to right, placed for the widget's own direction.
QRect mirroredFor(const QWidget *widget, const QRect &rect);

} // namespace lumo
