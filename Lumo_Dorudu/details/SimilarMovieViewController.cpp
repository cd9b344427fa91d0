#include "details/SimilarMovieViewController.h"

#include "catalogue/CatalogueReplies.h"
#include "core/network/NetworkEngine.h"
#include "details/DetailsStyle.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"

#include <QtCore/QPointer>

namespace lumo {
namespace st = details_style;

SimilarMovieViewController::SimilarMovieViewController(PerformSimilarMovieListViewModel viewModel, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), parent),
      performSimilarMovieListViewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("SimilarMovieViewController"));
    similarMovieCollectionView()->setObjectName(QStringLiteral("similarMovieCollectionView"));
}

void SimilarMovieViewController::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    placeGrid(st::kSimilarGridSide, st::kSimilarGridTop, st::kSimilarGridSide);
    loadFirstPageThroughGate();
}

void SimilarMovieViewController::viewWillAppear(bool animated)
{
    PagedGridScreen::viewWillAppear(animated);
    // The screen's name is the same in every language.
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, QStringLiteral("Similar Movies"));
}

void SimilarMovieViewController::fetchSimilarMovies()
{
    QPointer<SimilarMovieViewController> self(this);
    const ResultHandler finish = onMainQueue([self](std::optional<NetworkError> error) {
        if (self)
            self->handleSimilarMoviesReply(error);
    });
    NetworkEngine::request<SimilarMoviesReply>(LumoDoruduEndpoint::fetchSimilarMovie{performSimilarMovieListViewModel.movieId},
                                               [self, finish](Result<SimilarMoviesReply> reply) {
                                                   if (!self)
                                                       return;
                                                   finish(self->performSimilarMovieListViewModel.appendFetchedSimilarMovies(reply));
                                               });
}

void SimilarMovieViewController::handleSimilarMoviesReply(const std::optional<NetworkError> &error)
{
    // A failure fills the screen with its message and the retry, never an alert.
    finishLoad(error, false, &performSimilarMovieListViewModel, true);
}

void SimilarMovieViewController::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, true);
}

void SimilarMovieViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    performSimilarMovieListViewModel.setFavourite(movieId, isFavorite);
    posterGrid()->reload(&performSimilarMovieListViewModel, true);
}

} // namespace lumo
