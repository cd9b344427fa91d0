#include "browse/movies/PerformMovieSectionsListViewModel.h"

#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"
#include "core/network/NetworkEngine.h"

namespace lumo {

void PerformMovieSectionsListViewModel::fetchMovieSections(Completion completion)
{
    NetworkEngine::request<MovieSectionsReply>(
        LumoDoruduEndpoint::movies{},
        [this, weak = std::weak_ptr<int>(m_alive), completion = std::move(completion)](Result<MovieSectionsReply> result) {
            if (!result) {
                completion(result.error());
                return;
            }
            if (!weak.expired())
                m_list = MovieSectionListViewModel{std::move(result).value()};
            completion(std::nullopt);
        });
}

void PerformMovieSectionsListViewModel::updateFavorite(qint64 movieId, bool isFavorite)
{
    if (m_list)
        markFavouriteInRows(m_list->movieSectionsModel, movieId, isFavorite);
}

} // namespace lumo
