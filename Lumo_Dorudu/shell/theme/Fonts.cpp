/*
 * Reads the device idiom and the interface language on each call to pick the layout idiom, font
 * face and sizes for theme widgets. Sizes in layout points become Qt point sizes through a theme
 * factor before fonts are built.
 */
#include "shell/theme/Fonts.h"

#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/assets/Assets.h"
#include "shell/theme/Theme.h"

namespace lumo {

bool isTablet()
{
    return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad;
}

QString fontNameFor(const QString &defaultFace, const std::optional<QString> &given)
{
    if (given)
        return *given;
    // Only the exact code "ar" switches the face, and a name the caller gives always wins.
    if (Localization::shared().currentLanguageCode() == QLatin1String("ar"))
        return QString::fromLatin1(fonts::kArabic);
    return defaultFace;
}

double scaledFontSize(double size)
{
    return isTablet() ? size * theme::kTabletFontFactor : size;
}

double inputFontSize()
{
    return byIdiom(theme::kInputFontSizePhone, theme::kInputFontSizeTablet);
}

double qtPointSize(double size)
{
    // The factor comes from the theme, so every font built by themeFont passes through it.
    return size * theme::kQtPointsPerScreenPoint;
}

QFont themeFont(const QString &name, double size)
{
    return ui::namedFont(name, qtPointSize(size));
}

} // namespace lumo
