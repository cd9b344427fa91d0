#include "browse/actor/ActorViewController.h"

#include "browse/grid/GridStyle.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"


namespace lumo {
namespace gs = grid_style;

ActorViewController::ActorViewController(std::unique_ptr<ActorMovieListViewModelType> viewModel, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), parent), m_viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("ActorViewController"));
    actorCollectionView()->setObjectName(QStringLiteral("actorCollectionView"));
}

void ActorViewController::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    placeGrid(gs::kNameGridSide, gs::kNameGridTop, gs::kNameGridSide);
    // No load-more footer: the actor's first page is all the grid shows.
    loadFirstPageThroughGate();
}

void ActorViewController::viewWillAppear(bool animated)
{
    PagedGridScreen::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, capitalizedWords(m_viewModel->actorName()));
}

void ActorViewController::fetchTitles(bool isPaging)
{
    m_viewModel->fetchTitles(onMainQueue([this, isPaging](std::optional<NetworkError> error) {
        finishLoad(error, isPaging, m_viewModel.get(), true);
    }));
}

void ActorViewController::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, true);
}

void ActorViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    posterGrid()->reload(m_viewModel.get(), true);
}

} // namespace lumo
