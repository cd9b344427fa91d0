#include "details/similar/PerformSimilarMovieListViewModel.h"

#include "browse/grid/TitleCellViewModel.h"

namespace lumo {

void setFavouriteFlag(std::vector<SimilarMovie> &titles, qint64 id, bool isFavourite)
{
    for (SimilarMovie &movie : titles) {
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

std::shared_ptr<const MovieCellProtocol> PerformSimilarMovieListViewModel::cellViewModel(int index) const
{
    return cellModelAt<SimilarMovieViewModel>(data, index);
}

} // namespace lumo
