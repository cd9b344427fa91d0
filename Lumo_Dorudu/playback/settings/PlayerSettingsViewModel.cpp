#include "playback/settings/PlayerSettingsViewModel.h"

#include "platform/l10n/Localization.h"

#include <algorithm>

namespace lumo {

QStringList PlayerSettingsViewModel::qualityTexts() const
{
    return {text(MovieQualityPlayerSettings::high), text(MovieQualityPlayerSettings::low)};
}

QStringList PlayerSettingsViewModel::qualityItems() const
{
    QStringList items;
    for (const QString &key : qualityTexts())
        items << Localization::shared().text(key.toUtf8().constData());
    // Low before high, whatever the translations say.
    std::reverse(items.begin(), items.end());
    return items;
}

int PlayerSettingsViewModel::storedQualityIndex() const
{
    return MovieManager::shared().quality() == MovieQualityPlayerSettings::high ? 1 : 0;
}

void PlayerSettingsViewModel::saveQuality(int index)
{
    MovieManager &settings = MovieManager::shared();
    settings.setQuality(index == 0 ? MovieQualityPlayerSettings::low : MovieQualityPlayerSettings::high);
    settings.setIsChanged(true);
}

} // namespace lumo
