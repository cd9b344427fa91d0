/*
 * Reads and writes the player preferences through the store returned by userDefaults(), one key
 * per preference and with no caching, so each getter sees the latest setValue at once. Plain
 * getters hand their default to the store's flag, number or integer reads. The optional getters
 * check the stored QVariant's type and return nothing on a mismatch. The quality enum is stored as
 * its text and parsed back by exact match, falling back to low.
 */
#include "playback/settings/MovieManager.h"

#include <QtCore/QMetaType>

namespace lumo {

namespace {

// Turns one of the header's ASCII key constants into the QString the store takes; every accessor
// goes through it, so a read and its write use the same key.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Returns the value only when its QVariant type is exactly QString; an unset key or a value of
// another type, such as a number or bool, yields nothing rather than a converted text.
std::optional<QString> optionalText(const DefaultsStore &store, const char *name)
{
    const QVariant value = store.value(key(name));
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QString text(MovieQualityPlayerSettings quality)
{
    return quality == MovieQualityPlayerSettings::high ? QStringLiteral("High") : QStringLiteral("Low");
}

// Compares against each enum value's text exactly, so the match is case-sensitive: "high" or "
// High" give nothing. Round trip: text(high) is "High", which parses back to high.
std::optional<MovieQualityPlayerSettings> movieQualityFromText(const QString &value)
{
    for (const auto quality : {MovieQualityPlayerSettings::high, MovieQualityPlayerSettings::low})
        if (text(quality) == value)
            return quality;
    return std::nullopt;
}

// Function-local static, built once on first call and shared by every caller; the private
// constructor keeps other instances out.
MovieManager &MovieManager::shared()
{
    static MovieManager instance;
    return instance;
}

bool MovieManager::isScissor() const { return userDefaults().flag(key(kIsScissorKey), false); }
void MovieManager::setIsScissor(bool on) { userDefaults().setValue(key(kIsScissorKey), on); }

bool MovieManager::isSubtitleEnabled() const { return userDefaults().flag(key(kIsSubtitleEnabledKey), false); }
void MovieManager::setIsSubtitleEnabled(bool on) { userDefaults().setValue(key(kIsSubtitleEnabledKey), on); }

double MovieManager::movieSubtitleFontSize() const
{
    return userDefaults().number(key(kMovieSubtitleFontSizeKey), 24);
}

void MovieManager::setMovieSubtitleFontSize(double points)
{
    userDefaults().setValue(key(kMovieSubtitleFontSizeKey), points);
}

// The index is stored and returned unchanged; nothing here checks it against any quality list.
qint64 MovieManager::selectedQuality() const { return userDefaults().integer(key(kSelectedQualityKey), 0); }
void MovieManager::setSelectedQuality(qint64 index) { userDefaults().setValue(key(kSelectedQualityKey), index); }

bool MovieManager::isNextButtonEnabled() const { return userDefaults().flag(key(kIsNextButtonEnabledKey), true); }
void MovieManager::setIsNextButtonEnabled(bool on) { userDefaults().setValue(key(kIsNextButtonEnabledKey), on); }
bool MovieManager::isPrevButtonEnabled() const { return userDefaults().flag(key(kIsPrevButtonEnabledKey), true); }
void MovieManager::setIsPrevButtonEnabled(bool on) { userDefaults().setValue(key(kIsPrevButtonEnabledKey), on); }

// Three paths end at low: the key is unset or not a string, the text names no quality, or the text
// is "Low"; only the exact text "High" gives high.
MovieQualityPlayerSettings MovieManager::quality() const
{
    const std::optional<QString> stored = optionalText(userDefaults(), kQualityKey);
    return stored ? movieQualityFromText(*stored).value_or(MovieQualityPlayerSettings::low)
                  : MovieQualityPlayerSettings::low;
}

void MovieManager::setQuality(MovieQualityPlayerSettings quality)
{
    userDefaults().setValue(key(kQualityKey), text(quality));
}

// Checking the variant type tells "never saved" (nothing) apart from false; a value held under
// another type also reads as nothing.
std::optional<bool> MovieManager::isChanged() const
{
    const QVariant value = userDefaults().value(key(kIsChangedKey));
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

void MovieManager::setIsChanged(bool changed) { userDefaults().setValue(key(kIsChangedKey), changed); }

std::optional<QString> MovieManager::foregroundSubtitle() const
{
    return optionalText(userDefaults(), kForegroundSubtitleKey);
}

void MovieManager::setForegroundSubtitle(const QString &colour)
{
    userDefaults().setValue(key(kForegroundSubtitleKey), colour);
}

std::optional<QString> MovieManager::backgroundSubtitle() const
{
    return optionalText(userDefaults(), kBackgroundSubtitleKey);
}

void MovieManager::setBackgroundSubtitle(const QString &colour)
{
    userDefaults().setValue(key(kBackgroundSubtitleKey), colour);
}

} // namespace lumo
