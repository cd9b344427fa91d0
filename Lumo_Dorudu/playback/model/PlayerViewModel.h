#pragma once

#include "playback/model/MovieInfo.h"

#include <QtCore/QString>

#include <vector>

namespace lumo {

/// One media file as the player view plays it.
struct PlayerViewModel {
    /// The quality that plays: media address, subtitle addresses, quality name.
    MovieInfo::MovieData quality;
    /// The title shown over the player.
    QString movieTitle;
    bool isMovie = false;
    /// The playlist's media information (skip ranges, intro); set by the player screen.
    MovieInfoPtr movieInfo;
    bool isPlayingOffline = false;
    /// Not 0: the media has family-mode cuts and the scissor button shows.
    qint64 isFamilyModeEnabled = 0;
    /// Not 0: the skip-intro button may show.
    qint64 isSkipIntroEnabled = 0;
    /// Which film or episode plays, so every quality of it resumes at one position; empty when
    /// unknown (the address then keys the position).
    QString positionTitle;
    /// The same viewing goes on in another quality: the saved position is resumed even when it
    /// lies at the end, where a fresh visit would start the title again.
    bool continuesViewing = false;

    /// The family-mode ranges' starts and ends in seconds, empty when there are none.
    std::vector<double> skipBegins() const;
    std::vector<double> skipEnds() const;
    /// The media address, empty when absent.
    QString mediaUrl() const { return quality.url.value_or(QString()); }
};

} // namespace lumo
