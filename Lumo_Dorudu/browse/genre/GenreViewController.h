#pragma once

#include "browse/genre/GenreMovieListViewModel.h"
#include "browse/grid/PagedGridScreen.h"
#include "shell/base/RouterProtocols.h"

#include <memory>

namespace lumo {

/// The data source of the genre grid: the shared poster-grid data source.
using GenreMovieDataSource = PosterGridDataSource;

/// The titles of one genre, three posters a row on a phone, one page after the other as the
/// viewer scrolls down. Its title is the genre's name, capitalised; a chosen title leaves the grid
/// and goes to the screen that opened it.
class GenreViewController : public PagedGridScreen {
    Q_OBJECT

public:
    explicit GenreViewController(std::unique_ptr<GenreMovieListViewModelType> genreMovieListViewModel,
                                 QObject *parent = nullptr);

    /// The opener; told when a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;

    GenreMovieListViewModelType *genreMovieListViewModel() const { return m_viewModel.get(); }
    ui::CollectionView *genresCollectionView() const { return posterGrid()->collectionView(); }
    GenreMovieDataSource &genreMovieDataSource() { return posterGrid()->dataSource(); }

    /// Asks the first page (isPaging false) or the next one.
    virtual void fetchTitles(bool isPaging);
    /// The load-more footer's handler.
    void loadMoreTitles();
    void reloadTitles();

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loadFirstPage() override { fetchTitles(false); }

private:
    std::unique_ptr<GenreMovieListViewModelType> m_viewModel;
};

} // namespace lumo
