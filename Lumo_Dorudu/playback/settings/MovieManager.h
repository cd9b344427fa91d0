#pragma once

#include "platform/store/DefaultsStore.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace lumo {

/// Defaults keys of the player preferences.
inline constexpr const char *kIsScissorKey = "isScissor";
inline constexpr const char *kIsSubtitleEnabledKey = "isSubtitleEnabled";
inline constexpr const char *kMovieSubtitleFontSizeKey = "movieSubtitleFontSize";
inline constexpr const char *kSelectedQualityKey = "selectedQuality";
inline constexpr const char *kIsNextButtonEnabledKey = "isNextButtonEnabled";
inline constexpr const char *kIsPrevButtonEnabledKey = "isPrevButtonEnabled";
inline constexpr const char *kQualityKey = "quality";
inline constexpr const char *kIsChangedKey = "isChanged";
inline constexpr const char *kForegroundSubtitleKey = "foregroundSubtitle";
inline constexpr const char *kBackgroundSubtitleKey = "backgroundSubtitle";

/// The saved default quality: the highest or the lowest the title offers.
enum class MovieQualityPlayerSettings { high, low };

/// "High" or "Low".
QString text(MovieQualityPlayerSettings quality);
/// The quality named exactly `text`, or nothing.
std::optional<MovieQualityPlayerSettings> movieQualityFromText(const QString &text);

/// Subtitle font sizes the viewer can choose, in points.
inline constexpr double kMinSubtitleFontSize = 12;
inline constexpr double kMaxSubtitleFontSize = 32;

/// The shared player preferences over the defaults store. Every read goes to the store, so a
/// change is seen at once; a key that is unset or holds another type reads its default.
class MovieManager {
public:
    static MovieManager &shared();

    /// The store in force (tests install an in-memory one).
    DefaultsStore &userDefaults() const { return DefaultsStore::standard(); }

    /// Family mode: scenes marked for cutting are skipped. Default off.
    bool isScissor() const;
    void setIsScissor(bool on);

    /// Default off; the launch turns it on.
    bool isSubtitleEnabled() const;
    void setIsSubtitleEnabled(bool on);

    /// Points, default 24.
    double movieSubtitleFontSize() const;
    void setMovieSubtitleFontSize(double points);

    /// Index into the quality list counted from its end, default 0.
    qint64 selectedQuality() const;
    void setSelectedQuality(qint64 index);

    /// Default on.
    bool isNextButtonEnabled() const;
    void setIsNextButtonEnabled(bool on);
    bool isPrevButtonEnabled() const;
    void setIsPrevButtonEnabled(bool on);

    /// Default low; any text but exactly "High" reads low.
    MovieQualityPlayerSettings quality() const;
    void setQuality(MovieQualityPlayerSettings quality);

    /// Absent until the viewer saves a default; true: the saved default applies when a player
    /// opens; false: the resolution picked in the open player wins.
    std::optional<bool> isChanged() const;
    void setIsChanged(bool changed);

    /// "#rrggbb" texts, absent until chosen.
    std::optional<QString> foregroundSubtitle() const;
    void setForegroundSubtitle(const QString &colour);
    std::optional<QString> backgroundSubtitle() const;
    void setBackgroundSubtitle(const QString &colour);

private:
    MovieManager() = default;
};

} // namespace lumo
