#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <optional>

namespace lumo {

/// Whether the device takes the tablet layout (larger text and fixed-size posters).
bool isTablet();

/// `phone` or `tablet` by the device's interface idiom.
template<class T>
T byIdiom(T phone, T tablet)
{
    return isTablet() ? tablet : phone;
}

namespace fonts {
inline constexpr const char *kArabic = "DINNextLTArabic-Regular";
inline constexpr const char *kRegular = "ProximaNova-Semibold";
inline constexpr const char *kBold = "Avenir";
} // namespace fonts

/// The face a widget uses: the caller's font name when given; otherwise the Arabic face when the
/// interface language code is exactly "ar" (Kurdish keeps the Latin faces), else `defaultFace`.
QString fontNameFor(const QString &defaultFace, const std::optional<QString> &given = std::nullopt);

/// Label and text-button sizes: the caller's size, times 1.4 on a tablet.
double scaledFontSize(double size);

/// Text fields and text views: 16 on a phone, 20 on a tablet, whatever the caller asked for.
double inputFontSize();

/// Qt's point size for a size in screen points. Sizes here are in the points the layouts use,
/// one per logical pixel, while a Qt point is 1/72 inch at 96 logical dots per inch.
double qtPointSize(double size);

/// The font named `name` at `size` screen points; an unknown name gives the platform default face.
QFont themeFont(const QString &name, double size);

} // namespace lumo
