#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace lumo {

/// Reads a colour from hexadecimal text, as the subtitle style settings store it. Every "#" is
/// removed; the rest must be 6 (RRGGBB, opaque) or 8 (RRGGBBAA) characters, read by a hexadecimal
/// scan of its leading digits. Anything else gives opaque black; never fails otherwise.
QColor colorFromHexString(const QString &text);

/// The colour as "#rrggbb": each component times 255, truncated, lower-case; alpha is dropped.
QString hexString(const QColor &color);

} // namespace lumo
