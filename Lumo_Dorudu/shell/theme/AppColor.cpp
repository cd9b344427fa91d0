/*
 * Maps each AppColor to an asset-catalogue colour name and a fallback colour through one table
 * indexed by the enum's integer value. appColor tries the catalogue and then the fallback;
 * themeColor does the same, starting from an asset name.
 */
#include "shell/theme/AppColor.h"

#include "platform/ui/assets/Assets.h"

#include <array>

namespace lumo {
namespace {

struct Entry {
    AppColor color;
    const char *asset;
    // True means transparent when the asset is missing, false means white.
    bool clearFallback;
};

// The order must match the enum's, as entry() indexes by its value: lightGrey is 4 and sits at
// index 4.
constexpr std::array<Entry, 8> kEntries{{
    {AppColor::primary, "PrimaryColor", false},
    {AppColor::primaryLighter, "PrimaryColorLighter", false},
    {AppColor::white, "MyWhiteColor", false},
    {AppColor::orange, "MyOrangeColor", false},
    {AppColor::lightGrey, "MyLightGreyColor", true},
    {AppColor::background, "MyBackgroundColor", false},
    {AppColor::clear, "ClearColor", true},
    {AppColor::black, "BlackColor", true},
}};

const Entry &entry(AppColor color)
{
    return kEntries[static_cast<std::size_t>(color)];
}

} // namespace

QString assetName(AppColor color)
{
    return QString::fromLatin1(entry(color).asset);
}

QColor fallbackColor(AppColor color)
{
    return entry(color).clearFallback ? QColor(Qt::transparent) : QColor(Qt::white);
}

QColor appColor(AppColor color)
{
    if (const auto named = ui::namedColor(assetName(color)))
        return *named;
    return fallbackColor(color);
}

QColor themeColor(const QString &name)
{
    // A listed name resolves through appColor with its own fallback. An unlisted name is looked up
    // in the catalogue directly, else white.
    for (const Entry &e : kEntries) {
        if (name == QLatin1String(e.asset))
            return appColor(e.color);
    }
    return ui::namedColor(name).value_or(QColor(Qt::white));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace lumo
