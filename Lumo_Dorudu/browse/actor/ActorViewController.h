#pragma once

#include "browse/actor/ActorMovieListViewModel.h"
#include "browse/grid/PagedGridScreen.h"
#include "shell/base/RouterProtocols.h"

#include <memory>

namespace lumo {

/// The data source of the actor grid: the shared poster-grid data source.
using ActorMovieDataSource = PosterGridDataSource;

/// The first page of one actor's titles, three posters a row on a phone, titled with the actor's
/// name capitalised. A chosen title leaves the grid and goes to the screen that opened it.
class ActorViewController : public PagedGridScreen {
    Q_OBJECT

public:
    explicit ActorViewController(std::unique_ptr<ActorMovieListViewModelType> actorListViewModel,
                                 QObject *parent = nullptr);

    /// The opener; told when a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;

    ActorMovieListViewModelType *actorListViewModel() const { return m_viewModel.get(); }
    ui::CollectionView *actorCollectionView() const { return posterGrid()->collectionView(); }
    ActorMovieDataSource &actorMovieDataSource() { return posterGrid()->dataSource(); }

    /// Asks the actor's titles; there is only ever the first page.
    virtual void fetchTitles(bool isPaging);

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadFirstPage() override { fetchTitles(false); }

private:
    std::unique_ptr<ActorMovieListViewModelType> m_viewModel;
};

} // namespace lumo
