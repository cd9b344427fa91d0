#include "playback/settings/MovieManager.h"

namespace lumo {

MovieManager &MovieManager::shared()
{
    static MovieManager instance;
    return instance;
}

bool MovieManager::isScissor() const
{
    return userDefaults().flag(QString::fromLatin1(kIsScissorKey), false);
}

void MovieManager::setIsScissor(bool on)
{
    userDefaults().setValue(QString::fromLatin1(kIsScissorKey), on);
}

bool MovieManager::isSubtitleEnabled() const
{
    return userDefaults().flag(QString::fromLatin1(kIsSubtitleEnabledKey), false);
}

void MovieManager::setIsSubtitleEnabled(bool on)
{
    userDefaults().setValue(QString::fromLatin1(kIsSubtitleEnabledKey), on);
}

} // namespace lumo
