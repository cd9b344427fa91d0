#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace lumo {

/// The eight theme colours, in the order widget factories receive them. Each is a named colour of
/// the asset catalogue with a fallback for when the catalogue lacks it.
enum class AppColor { primary, primaryLighter, white, orange, lightGrey, background, clear, black };

/// The asset name of a theme colour ("PrimaryColor", "MyOrangeColor", ...).
QString assetName(AppColor color);

/// The colour used when the asset is missing: white, or transparent for lightGrey, clear and black.
QColor fallbackColor(AppColor color);

/// The theme colour: the named asset, else its fallback. Looked up anew on every call.
QColor appColor(AppColor color);

/// The same lookup by asset name, for code that names the colour directly (progress bar, headers,
/// bar separator, gradient). An asset name that is not one of the eight falls back to white.
QColor themeColor(const QString &assetName);

/// `color` with its alpha replaced by `alpha` (0..1), as callers derive translucent variants.
QColor withAlpha(QColor color, double alpha);

} // namespace lumo
