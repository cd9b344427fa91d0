#include "browse/actor/ActorMovieListViewModel.h"

#include "catalogue/TitleLists.h"

namespace lumo {

void ActorMovieListViewModel::fetchTitles(Completion completion)
{
    const QString actor = m_actorName;
    m_pages.fetchPage([actor](qint64 page) -> LumoDoruduEndpoint { return LumoDoruduEndpoint::fetchMoviesByActorName{actor, page}; },
                      [this](const Actor &page) { appendPage(m_data, page); }, std::move(completion));
}

void ActorMovieListViewModel::updateFavoriteFlag(qint64 movieId, bool isFavorite)
{
    markFavourite(m_data, movieId, isFavorite);
}

std::shared_ptr<const MovieCellProtocol> ActorMovieListViewModel::cellViewModel(int index) const
{
    return cellModelAt<ActorMovieViewModel>(m_data, index);
}

} // namespace lumo
