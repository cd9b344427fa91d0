#include "browse/series/PerformSeriesListViewModel.h"

#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"
#include "core/network/NetworkEngine.h"

namespace lumo {

void PerformSeriesListViewModel::fetchSeriesSections(Completion completion)
{
    NetworkEngine::request<SeriesSectionsReply>(
        LumoDoruduEndpoint::series{},
        [this, weak = std::weak_ptr<int>(m_alive), completion = std::move(completion)](Result<SeriesSectionsReply> result) {
            if (!result) {
                completion(result.error());
                return;
            }
            // A view model gone meanwhile takes nothing, yet the screen still hears of the success.
            if (!weak.expired())
                m_sections = std::move(result).value();
            completion(std::nullopt);
        });
}

void PerformSeriesListViewModel::updateFavorite(qint64 movieId, bool isFavorite)
{
    markFavouriteInRows(m_sections, movieId, isFavorite);
}

} // namespace lumo
