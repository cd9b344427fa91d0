#pragma once

#include "browse/personal/PersonalPage.h"
#include "catalogue/TitlePages.h"

namespace lumo {

/// A poster of the favourites pages.
using FavoriateViewModel = PersonalTitleViewModel<Favorite>;
using FavoriateListViewModelType = PersonalListViewModelType;
/// The data source of a favourites page: the shared poster-grid data source.
using FavoriateDataSource = PosterGridDataSource;

/// The viewer's favourites of one kind, from "myFavorites".
class FavoriateListViewModel final : public PersonalListViewModel<Favorite, FavoriateViewModel> {
public:
    explicit FavoriateListViewModel(MediaType mediaType = MediaType::movies) : PersonalListViewModel(mediaType) {}

    qint64 favoriateMoviesPageNumber() const { return mediaType() == MediaType::movies ? pageNumber() : 1; }
    qint64 favoriateSeriesPageNumber() const { return mediaType() == MediaType::series ? pageNumber() : 1; }

protected:
    LumoDoruduEndpoint endpointFor(qint64 page) const override { return LumoDoruduEndpoint::favoriate{page}; }
};

/// One page (films or series) of the viewer's favourites; it stays under the details it opens.
class FavoriateViewController final : public PersonalPage {
    Q_OBJECT

public:
    explicit FavoriateViewController(std::unique_ptr<FavoriateListViewModelType> viewModel, QObject *parent = nullptr)
        : PersonalPage(std::move(viewModel), false, parent)
    {
        setObjectName(QStringLiteral("FavoriateViewController"));
        favoriatesCollectionView()->setObjectName(QStringLiteral("favoriatesCollectionView"));
    }

    FavoriateListViewModelType *favoriateListViewModel() const { return listViewModel(); }
    ui::CollectionView *favoriatesCollectionView() const { return posterGrid()->collectionView(); }
    void fetchFavoriates(bool showsErrorAsAlert) { fetchList(showsErrorAsAlert); }
    void loadMoreFavoriates() { fetchList(true, true); }
};

} // namespace lumo
