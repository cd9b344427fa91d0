#pragma once

#include "platform/download/DownloadedRecords.h"
#include "playback/model/MovieInfo.h"
#include "playback/model/PlayerViewModel.h"

#include <optional>

namespace lumo {

/// Plays a download instead of asking the service: one media entry per stored file, next and
/// previous over the stored episodes.
class PlayingOfflineMovieViewModel {
public:
    PlayingOfflineMovieViewModel() = default;
    /// `selectedDownloadedEpisode` is the episode tapped in the list; absent for a film.
    explicit PlayingOfflineMovieViewModel(DownloadedMovie downloadedMovie,
                                          std::optional<DownloadedEpoisode> selectedDownloadedEpisode = std::nullopt);

    const DownloadedMovie &downloadedMovie() const { return m_downloadedMovie; }
    const std::optional<DownloadedEpoisode> &selectedDownloadedEpisode() const { return m_selected; }
    qint64 episodeIndex() const { return m_episodeIndex; }

    /// The local path of the file chosen to play first (the selected episode's or the film's),
    /// inside today's documents folder; empty when the record names none.
    QString localFileName() const;

    /// A new media list built from the stored addresses, on every call.
    MovieInfoPtr movieInfo() const;

    /// The first player view model: the selected episode, or for a film the entry at
    /// `qualityIndex` counted from the end. Nothing when the episode is not among the files.
    std::optional<PlayerViewModel> makePlayerViewModel(qint64 qualityIndex);
    /// The player view model of the episode at `episodeIndex()`.
    std::optional<PlayerViewModel> makePlayerViewModelForCurrentEpisode() const;

    void updateNextPrevButtonsState() const;
    void nextEpisode();
    void previousEpisode();

private:
    PlayerViewModel playing(const MovieInfo::MovieData &entry, QString title, bool isMovie) const;
    qint64 count() const;

    DownloadedMovie m_downloadedMovie;
    std::optional<DownloadedEpoisode> m_selected;
    qint64 m_episodeIndex = 0;
};

} // namespace lumo
