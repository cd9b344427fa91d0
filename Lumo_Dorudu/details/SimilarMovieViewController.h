#pragma once

#include "browse/grid/PagedGridScreen.h"
#include "details/similar/PerformSimilarMovieListViewModel.h"
#include "shell/base/RouterProtocols.h"

#include <optional>

namespace lumo {

/// The data source of the similar-titles grid: the shared poster-grid data source.
using PerformSimilarMovieDataSource = PosterGridDataSource;

/// Every title similar to one title, three posters a row on a phone. The list is asked once, when
/// the screen loads, and again only through the empty state's retry; a chosen title leaves the
/// grid and opens on the stack of the screen that opened it.
class SimilarMovieViewController : public PagedGridScreen {
    Q_OBJECT

public:
    explicit SimilarMovieViewController(PerformSimilarMovieListViewModel performSimilarMovieListViewModel,
                                        QObject *parent = nullptr);

    /// The opener; told when a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    PerformSimilarMovieListViewModel performSimilarMovieListViewModel;

    ui::CollectionView *similarMovieCollectionView() const { return posterGrid()->collectionView(); }
    PerformSimilarMovieDataSource &performSimilarMovieDataSource() { return posterGrid()->dataSource(); }

    void fetchSimilarMovies();
    void handleSimilarMoviesReply(const std::optional<NetworkError> &error);

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadFirstPage() override { fetchSimilarMovies(); }
};

} // namespace lumo
