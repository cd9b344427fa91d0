#include "playback/settings/SubtitleSettingsViewModel.h"

#include "platform/l10n/Localization.h"
#include "playback/settings/MovieManager.h"
#include "shell/theme/HexColor.h"

#include <QtCore/QLocale>

namespace lumo {

SubtitleStyle SubtitleSettingsViewModel::style() const { return SubtitleStyle::stored(); }

QString SubtitleSettingsViewModel::pointsText(double points)
{
    // Written the same in every language: it is a number, not a sentence.
    QString text = QString::number(points, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString SubtitleSettingsViewModel::fontSizeText() const
{
    return Localization::shared().text("Font size: ") + pointsText(style().fontSize);
}

void SubtitleSettingsViewModel::setFontSize(double points)
{
    MovieManager::shared().setMovieSubtitleFontSize(SubtitleStyle::clampedFontSize(points));
}

void SubtitleSettingsViewModel::setForegroundColor(const QColor &color)
{
    MovieManager::shared().setForegroundSubtitle(hexString(color));
}

void SubtitleSettingsViewModel::setBackgroundColor(const QColor &color)
{
    MovieManager::shared().setBackgroundSubtitle(hexString(color));
}

} // namespace lumo
