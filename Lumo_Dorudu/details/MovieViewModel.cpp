/*
 * Loads one title and turns its record into display text. fetchTitle sends the title request first
 * and checks the reply with titleReplyError; only a usable record starts the similar-titles
 * request, and that request's failure just leaves the list empty. apply moves a TitleLoad into the
 * model and resets the similar list from it. The same file also checks replies to simple actions
 * through actionReplyError, which sendFavouriteChange uses for both add and remove.
 */
#include "details/MovieViewModel.h"

#include "catalogue/CatalogueReplies.h"
#include "core/network/ActionReply.h"
#include "core/network/NetworkEngine.h"

namespace lumo {

namespace {

/// The single-title reply with its "code": every field of the record is optional, so a refusal
/// ({"code": "error", "message": ...}) would read as an empty title.
struct TitleReply {
    Movie movie;
    std::optional<QString> code;

    static TitleReply decode(json::Reader &r)
    {
        TitleReply out{Movie::decode(r), std::nullopt};
        r.read(out.code, "code");
        return out;
    }
};

/// Why a reply is no title: the failed request, the service's refusal, or a record without the
/// title's id (which Play, Favourite, Report and Comments would all act on).
std::optional<NetworkError> titleReplyError(const Result<TitleReply> &reply)
{
    // The checks run in order: transport failure, then a refusal code, then a missing id.
    if (!reply)
        return reply.error();
    if (isRefusalCode(reply.value().code))
        return NetworkError::unknownError;
    // An id of 0 or below, including a record with no id at all, counts as a failed decode.
    if (reply.value().movie.idOrZero() <= 0)
        return NetworkError::faieldDecode;
    return std::nullopt;
}

} // namespace

void MovieViewModel::fetchTitle(qint64 movieId, std::function<void(TitleLoad)> completion)
{
    NetworkEngine::request<TitleReply>(LumoDoruduEndpoint::fetchMovie{movieId}, [movieId, completion](Result<TitleReply> title) {
        if (const std::optional<NetworkError> error = titleReplyError(title)) {
            completion(TitleLoad{error, std::nullopt, std::nullopt});
            return;
        }
        // The record is held through a shared pointer, so the inner callback captures a pointer
        // rather than the record itself.
        auto movie = std::make_shared<Movie>(std::move(title).value().movie);
        NetworkEngine::request<SimilarMoviesReply>(LumoDoruduEndpoint::fetchSimilarMovie{movieId},
                                                   [movie, completion](Result<SimilarMoviesReply> similar) {
                                                       TitleLoad load{std::nullopt, std::move(*movie), std::nullopt};
                                                       if (similar)
                                                           load.similarMovies = std::move(similar).value();
                                                       completion(std::move(load));
                                                   });
    });
}

void MovieViewModel::apply(TitleLoad load)
{
    if (load.movie) {
        movie = std::move(load.movie);
        // Comments are reversed once, on arrival; calling apply again with the same record would
        // reverse them back.
        movie->reverseComments();
    }
    // The similar list is replaced on every apply, even when the load carries no record.
    similarMovieListViewModel = SimilarMovieListViewModel{load.similarMovies.value_or(std::vector<SimilarMovie>{})};
}

std::optional<QString> MovieViewModel::viewsText() const
{
    if (!movie || !movie->views)
        return std::nullopt;
    const qint64 views = *movie->views;
    // Counts that would round up to "1000.00K" are shown in millions.
    if (views < 1000)
        return QStringLiteral("%1 Views").arg(views);
    // Example: 999994 gives "999.99K Views", while 999995 would round to "1000.00K" and instead
    // becomes "1.00M Views".
    if (views < 999995)
        return QStringLiteral("%1K Views").arg(double(views) / 1000.0, 0, 'f', 2);
    return QStringLiteral("%1M Views").arg(double(views) / 1000000.0, 0, 'f', 2);
}

std::optional<QString> MovieViewModel::commentsCountText() const
{
    if (!movie || !movie->comments_count)
        return std::nullopt;
    const qint64 count = *movie->comments_count;
    // Integer division truncates: 1500 gives "1K" and 999999 gives "999K", while 1000000 gives
    // "1M".
    if (count <= 999)
        return QString::number(count);
    if (count > 999999)
        return QStringLiteral("%1M").arg(count / 1000000);
    return QStringLiteral("%1K").arg(count / 1000);
}

std::optional<SeasonViewModel> MovieViewModel::seasonViewModel(qsizetype index) const
{
    // A negative or past-the-end index, or a title with no seasons, yields no season.
    if (!movie || !movie->seasons || index < 0 || index >= qsizetype(movie->seasons->size()))
        return std::nullopt;
    return SeasonViewModel{(*movie->seasons)[size_t(index)], std::nullopt};
}

std::optional<SeasonViewModel> MovieViewModel::fullSeasonViewModel(qsizetype index) const
{
    std::optional<SeasonViewModel> season = seasonViewModel(index);
    if (season)
        season->movie = movie;
    return season;
}

std::optional<NetworkError> actionReplyError(const Result<ResponseModel> &reply)
{
    if (!reply)
        return reply.error();
    // A code that contains "error" anywhere counts as a refusal; a reply with no code counts as
    // success.
    if (reply.value().code.value_or(QString()).contains(QLatin1String("error")))
        return NetworkError::unknownError;
    return std::nullopt;
}

void sendFavouriteChange(qint64 movieId, bool isFavouriteNow, std::function<void(std::optional<NetworkError>)> completion)
{
    auto done = [completion = std::move(completion)](Result<ResponseModel> reply) { completion(actionReplyError(reply)); };
    if (isFavouriteNow)
        NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::removeMovieFromFavorite{movieId}, done);
    else
        NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::addMovieToFavorite{movieId}, done);
}

} // namespace lumo
