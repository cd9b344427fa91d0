#pragma once

#include <QtCore/QRect>
#include <QtGui/QColor>

class QLabel;
class QLineEdit;
class QWidget;

namespace lumo {

/// Fills `widget` with a rounded card of `color` (called from its paint event).
void paintRoundedCard(QWidget *widget, const QColor &color, double radius);
/// `rect`, laid out left to right, placed for the widget's own direction.
QRect mirroredFor(const QWidget *widget, const QRect &rect);
/// Aligns the text of `label` (or `field`) to the side its own direction reads from (right in
/// Arabic and Kurdish), whatever the script of the text: a Latin name in an Arabic list still
/// starts on the right. The vertical alignment is kept, and later direction changes are followed.
void keepOnReadingSide(QLabel *label);
void keepOnReadingSide(QLineEdit *field);

} // namespace lumo
