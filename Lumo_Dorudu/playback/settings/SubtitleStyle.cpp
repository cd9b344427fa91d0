#include "playback/settings/SubtitleStyle.h"

#include "playback/settings/MovieManager.h"
#include "shell/theme/HexColor.h"
#include "shell/theme/Fonts.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {
constexpr double kDefaultFontSize = 24;
}

double SubtitleStyle::clampedFontSize(double size)
{
    if (!std::isfinite(size))
        return kDefaultFontSize;
    return std::clamp(size, kMinSubtitleFontSize, kMaxSubtitleFontSize);
}

SubtitleStyle SubtitleStyle::stored()
{
    const MovieManager &settings = MovieManager::shared();
    SubtitleStyle style;
    style.fontSize = clampedFontSize(settings.movieSubtitleFontSize());
    if (const std::optional<QString> text = settings.foregroundSubtitle())
        style.foreground = colorFromHexString(*text);
    if (const std::optional<QString> text = settings.backgroundSubtitle())
        style.background = colorFromHexString(*text);
    return style;
}

QFont SubtitleStyle::font(QFont base) const
{
    base.setPointSizeF(qtPointSize(fontSize));
    return base;
}

} // namespace lumo
