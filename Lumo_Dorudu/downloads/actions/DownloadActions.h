#pragma once

#include <QtCore/QString>

namespace lumo {

/// The files of one quality of a title's media information, as a download needs them.
struct DownloadQuality {
    QString url;
    QString srt;
    QString webvtt;
};

/// What the page tells the viewer after a download action: a started banner or a warning.
struct DownloadBanner {
    QString title;
    QString subtitle;
    bool started = false;
};

/// A film to download from its details page.
struct FilmDownloadRequest {
    qint64 movieId = 0;
    QString title;
    QString posterURL;
    DownloadQuality quality;
};

/// An episode to download from its season page.
struct EpisodeDownloadRequest {
    qint64 movieId = 0;
    QString seriesTitle;
    QString posterURL;
    qint64 seasonId = 0;
    QString seasonTitle;
    QString episodeName;
    DownloadQuality quality;
};

/// Refuses a film already stored or downloading (recognised by its id, among films only),
/// otherwise registers it as a new group and starts it. Main thread.
DownloadBanner downloadFilm(const FilmDownloadRequest &request);

/// Refuses an episode already stored or downloading (by title id, season id and episode name,
/// among series only); otherwise adds it to its season's running group, or a new one, and starts
/// it. Main thread.
DownloadBanner downloadEpisode(const EpisodeDownloadRequest &request);

} // namespace lumo
