#include "details/similar/PerformSimilarMovieListViewModel.h"

namespace lumo {

void PerformSimilarMovieListViewModel::setFavourite(qint64 id, bool isFavourite)
{
    for (SimilarMovie &movie : data) {
        if (movie.id && *movie.id == id) {
            movie.isFav = isFavourite ? 1 : 0;
            return;
        }
    }
}

std::optional<NetworkError> PerformSimilarMovieListViewModel::appendFetchedSimilarMovies(
    const Result<std::vector<SimilarMovie>> &reply)
{
    if (!reply)
        return reply.error();
    data.insert(data.end(), reply.value().begin(), reply.value().end());
    return std::nullopt;
}

} // namespace lumo
