#include "browse/genre/GenreViewController.h"

#include "browse/grid/GridStyle.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"

#include <QtCore/QPointer>

namespace lumo {
namespace gs = grid_style;

GenreViewController::GenreViewController(std::unique_ptr<GenreMovieListViewModelType> viewModel, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), parent), m_viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("GenreViewController"));
    genresCollectionView()->setObjectName(QStringLiteral("genresCollectionView"));
}

void GenreViewController::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    placeGrid(gs::kNameGridSide, gs::kNameGridTop, gs::kNameGridSide);
    IllustrationManager::shared().setDelegate(this);
    loadFirstPageThroughGate();
    QPointer<GenreViewController> self(this);
    posterGrid()->addLoadMore([self] {
        if (self)
            self->loadMoreTitles();
    });
}

void GenreViewController::viewWillAppear(bool animated)
{
    PagedGridScreen::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, capitalizedWords(m_viewModel->genreName()));
}

void GenreViewController::viewWillDisappear(bool animated)
{
    PagedGridScreen::viewWillDisappear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, QString());
}

void GenreViewController::fetchTitles(bool isPaging)
{
    m_viewModel->fetchTitles(isPaging, onMainQueue([this, isPaging](std::optional<NetworkError> error) {
        finishLoad(error, isPaging, m_viewModel.get(), m_viewModel->isLastPageReached());
    }));
}

void GenreViewController::loadMoreTitles()
{
    fetchTitles(true);
}

void GenreViewController::reloadTitles()
{
    posterGrid()->reload(m_viewModel.get(), m_viewModel->isLastPageReached());
}

void GenreViewController::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, true);
}

void GenreViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    reloadTitles();
}

} // namespace lumo
