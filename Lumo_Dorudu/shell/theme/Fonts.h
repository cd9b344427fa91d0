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

/// The font named `name` at `pointSize`; an unknown name gives the platform default face.
QFont themeFont(const QString &name, double pointSize);

} // namespace lumo
