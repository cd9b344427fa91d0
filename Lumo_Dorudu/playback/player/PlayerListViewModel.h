#pragma once

#include "catalogue/Movie.h"
#include "core/network/NetworkError.h"
#include "details/MovieViewModel.h"
#include "playback/model/MovieInfo.h"
#include "playback/model/PlayerViewModel.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

/// A season as the playlist plays it: its episodes and the title record it belongs to.
struct PlaylistSeason {
    Movie::MovieSeason season;
    std::optional<Movie> movie;
};

/// The playlist of one player screen: a film, or the episodes of one season with the one that
/// plays. It asks the service for the media information of what plays, moves to the next or
/// previous episode and publishes whether it can ("isNextButtonEnabled", "isPrevButtonEnabled").
///
/// Copies share one playlist (the opener's copy and the player screen's are the same one).
class PlayerListViewModel {
public:
    /// An empty film; sends nothing.
    PlayerListViewModel();
    /// Exactly one of `movieViewModel` and `season` is given. Publishes next/previous and sends
    /// the media-information request at once; its reply comes in a later turn of the main queue.
    PlayerListViewModel(std::optional<MovieViewModel> movieViewModel, std::optional<PlaylistSeason> season,
                        qint64 episodeIndex);

    /// A film's playlist (what Play on a film opens).
    static PlayerListViewModel film(MovieViewModel movieViewModel);
    /// An episode's playlist: `episodeIndex` in `season`'s episodes of the series `movie`.
    static PlayerListViewModel episode(Movie movie, Movie::MovieSeason season, qint64 episodeIndex);

    const std::optional<MovieViewModel> &movieViewModel() const;
    const std::optional<PlaylistSeason> &seasonViewModel() const;
    /// The last successful reply; null until one arrived.
    MovieInfoPtr movieInfo() const;
    qint64 episodeIndex() const;
    bool isMovie() const;
    /// Episodes in the season (0 for a film).
    qint64 episodeCount() const;
    /// Whether a request is on its way.
    bool isFetching() const;

    /// Runs after every successful reply (replaces the one before).
    void setCompletion(std::function<void()> completion);
    /// Runs when a request fails (our addition: the screen offers close and retry).
    void setFailure(std::function<void(NetworkError)> failure);

    void updateNextPrevButtonsState();
    /// Asks for the media information of what plays now; a newer request makes older replies void.
    void fetchMovieInfo();
    void nextEpisode();
    void previousEpisode();

    /// The player view model of quality `qualityIndex`, counted from the end of the reply's list
    /// (0 is the last quality the server sent). An index beyond the list takes the nearest quality;
    /// nothing without a reply or qualities.
    std::optional<PlayerViewModel> makePlayerViewModel(qint64 qualityIndex) const;

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace lumo
