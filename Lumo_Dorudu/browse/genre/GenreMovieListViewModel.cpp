#include "browse/genre/GenreMovieListViewModel.h"

#include "browse/home/HomeViewModels.h"
#include "catalogue/TitleLists.h"
#include "core/enums/Enumerations.h"

namespace lumo {

void GenreMovieListViewModel::fetchTitles(bool isPaging, Completion completion)
{
    const QString genre = m_genreName;
    const auto endpoint = [genre](qint64 page) -> LumoDoruduEndpoint {
        return LumoDoruduEndpoint::fetchMoviesByGenres{genre, Tag_Category_Filter::defaultFilter, page};
    };
    const auto accept = [this](const Section::SectionData &page) { appendPage(m_data, page); };
    if (isPaging)
        m_pages.fetchNextPage(endpoint, accept, std::move(completion));
    else
        m_pages.fetchPage(endpoint, accept, std::move(completion));
}

void GenreMovieListViewModel::updateFavoriteFlag(qint64 movieId, bool isFavorite)
{
    markFavourite(m_data, movieId, isFavorite);
}

std::shared_ptr<const MovieCellProtocol> GenreMovieListViewModel::cellViewModel(int index) const
{
    return cellModelAt<GenreMovieViewModel>(m_data, index);
}

} // namespace lumo
