#pragma once

#include "core/network/ActionReply.h"
#include "playback/model/MovieInfo.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace lumo {

class ParentViewController;
class SendGuard;
struct Movie;
struct SeasonViewModel;

/// One media file of a title or episode as the download menu offers it: the video, its SubRip
/// and WebVTT subtitles and the quality's name.
using MediaQuality = MovieInfo::MovieData;

/// What a qualities request brought: the files (empty when the reply has none), or why there
/// are none to offer: the request failed, or the service refused it (200 with a "code" holding
/// "error", whose reply decodes with no files at all).
struct QualitiesLoad {
    std::vector<MediaQuality> qualities;
    std::optional<ActionError> error;
};

/// Asks for the media files of a film (no season, no key) or an episode.
void fetchMediaQualities(qint64 id, std::optional<qint64> seasonId, std::optional<QString> key,
                         std::function<void(QualitiesLoad)> completion);

/// What a page's download tap asks for: a film (no season, no key) or an episode.
struct QualitiesRequest {
    qint64 id = 0;
    std::optional<qint64> seasonId;
    std::optional<QString> key;
};

/// A page's download tap: one qualities request at a time (`guard`, a member of `page`, with the
/// tapped `anchor` shown disabled meanwhile) under the page's wait overlay; then the quality menu
/// next to `anchor`, or the failure or refusal in the overlay's error form, and no menu.
void offerQualities(ParentViewController *page, SendGuard &guard, QWidget *anchor, const QualitiesRequest &request,
                    std::function<void(const MediaQuality &)> chosen);

/// The first file of `qualities` whose name is `type` and whose address holds `key` (a film's
/// files are matched by name alone: its key is empty); nothing when none is.
std::optional<MediaQuality> qualityNamed(const std::vector<MediaQuality> &qualities, const QString &type,
                                         const QString &key = QString());

/// The quality menu of a download: one entry per media file, titled by its quality, popping up
/// next to `anchor`. Choosing an entry runs `chosen` with the first file of that name whose
/// address holds `key`; nothing runs when none does.
void presentQualityMenu(const std::vector<MediaQuality> &qualities, QWidget *anchor, const QString &key,
                        std::function<void(const MediaQuality &)> chosen);

/// Downloads the film of a details page in `quality` (or says why not) and tells the viewer in
/// a banner on `screen`.
void downloadFilmFromPage(ParentViewController *screen, const Movie &movie, const MediaQuality &quality);

/// Downloads the episode named `episodeName` of a season page in `quality` (or says why not)
/// and tells the viewer in a banner on `screen`.
void downloadEpisodeFromPage(ParentViewController *screen, const SeasonViewModel &season, const QString &episodeName,
                             const MediaQuality &quality);

} // namespace lumo
