#pragma once

#include "catalogue/Movie.h"
#include "catalogue/SimilarMovie.h"
#include "core/network/NetworkError.h"
#include "core/network/ResponseModel.h"
#include "core/network/Result.h"
#include "details/seasons/SeasonViewModel.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumo {

/// The similar titles shown on a details page.
struct SimilarMovieListViewModel {
    std::vector<SimilarMovie> similarMovies;
};

/// What one load of a title brought: the record, and its similar titles when they came too.
struct TitleLoad {
    std::optional<NetworkError> error;
    std::optional<Movie> movie;
    /// Absent when the similar titles could not be fetched; the title still shows.
    std::optional<std::vector<SimilarMovie>> similarMovies;
};

/// One title as the details, playback and download screens share it. Screens that open a title
/// by id set only `movieIdParameter`; the details screen fetches the rest.
struct MovieViewModel {
    qint64 movieIdParameter = 0;
    std::optional<Movie> movie;
    std::optional<SimilarMovieListViewModel> similarMovieListViewModel;

    /// Fetches the title record and then its similar titles. A failed title fetch ends with its
    /// error, and so does a reply that is no title (refused, or without the title's id); a failed
    /// similar fetch ends with the record and no similar list.
    static void fetchTitle(qint64 movieId, std::function<void(TitleLoad)> completion);
    /// Keeps what a load brought: the record with its comments newest first, and the similar
    /// list (empty when it could not be fetched).
    void apply(TitleLoad load);

    /// "1.50K Views" and the like; nothing without a record or a views count.
    std::optional<QString> viewsText() const;
    /// "12", "3K", "2M"; nothing without a record or a comments count.
    std::optional<QString> commentsCountText() const;
    /// The season at `index` without the title record, for the pager's tabs.
    std::optional<SeasonViewModel> seasonViewModel(qsizetype index) const;
    /// The season at `index` with the title record, for the season pages.
    std::optional<SeasonViewModel> fullSeasonViewModel(qsizetype index) const;

    /// Among the viewer's favourites; one rule for the request, the message and the star.
    bool isFavourite() const { return movie && movie->isFavourite(); }
    /// Whether Play opens the seasons pager instead of the player.
    bool isSeries() const { return movie && movie->isSeriesTitle(); }
    /// The record's id (not the opener's parameter), 0 without one.
    qint64 titleId() const { return movie ? movie->idOrZero() : 0; }
};

/// An action reply (favourite, report) as success or error: a failed request keeps its error;
/// a reply whose "code" contains "error" (as written) is unknownError.
std::optional<NetworkError> actionReplyError(const Result<ResponseModel> &reply);

/// Sends the favourite change of a title: removal when it is a favourite now, else addition.
void sendFavouriteChange(qint64 movieId, bool isFavouriteNow, std::function<void(std::optional<NetworkError>)> completion);

/// Wraps one actor of a title for the cast strip.
struct MovieActorViewModel {
    Movie::MovieActor actor;
};

} // namespace lumo
