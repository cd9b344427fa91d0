#include "browse/tagcategory/Tag_Category_ViewController.h"

#include "browse/BrowseStyle.h"
#include "core/network/ConsoleLog.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"

namespace lumo {
namespace st = browse_style;

Tag_Category_ViewController::Tag_Category_ViewController(std::unique_ptr<Tag_Category_Protocol> viewModel, QObject *parent)
    : PagedGridScreen(QString::fromLatin1(cellid::TAG_CATEGORY_COLLECTION_VIEW_CELL_ID), parent), m_viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("Tag_Category_ViewController"));
    tag_Category_CollectionView()->setObjectName(QStringLiteral("tag_Category_CollectionView"));
}

Tag_Category_ViewController::~Tag_Category_ViewController()
{
    console::print(QStringLiteral("Deinit the Tag_categoryViewController"));
}

void Tag_Category_ViewController::viewDidLoad()
{
    PagedGridScreen::viewDidLoad();
    // Flush with the screen's sides and bottom, under the navigation bar. The router started the
    // first load already.
    placeGrid(0, st::kGridTopGap, 0);
    IllustrationManager::shared().setDelegate(this);
    QPointer<Tag_Category_ViewController> self(this);
    posterGrid()->addLoadMore([self] {
        if (self)
            self->loadMoreTitles();
    });
}

void Tag_Category_ViewController::viewWillAppear(bool animated)
{
    PagedGridScreen::viewWillAppear(animated);
    QPointer<Tag_Category_ViewController> self(this);
    // Deferred to the next turn of the main loop, after the navigation bar has settled.
    runOnBackgroundQueue([self] {
        runOnMainQueue([self] {
            if (!self)
                return;
            if (ui::NavigationController *nav = self->navigationController()) {
                setNavigationTitle(nav, self->requestInfo ? self->requestInfo->title : QString());
                hideNavigationBarUntilSettled(self);
            }
        });
    });
}

ParentViewController::Completion Tag_Category_ViewController::fetchFirstPageClosure()
{
    QPointer<Tag_Category_ViewController> self(this);
    return [self](ParentViewController *) {
        if (self)
            self->fetchTitles(self->requestInfo, false);
    };
}

void Tag_Category_ViewController::fetchTitles(const std::optional<Tag_Category_RequestInfo> &info, bool isPaging)
{
    auto done = onMainQueue([this, isPaging](std::optional<NetworkError> error) { handleTitlesResult(error, isPaging); });
    if (isPaging)
        m_viewModel->loadNextPage(info, done);
    else
        m_viewModel->fetchTitles(info, done);
}

void Tag_Category_ViewController::loadMoreTitles()
{
    fetchTitles(requestInfo, true);
}

void Tag_Category_ViewController::handleTitlesResult(std::optional<NetworkError> error, bool isPaging)
{
    settleNavigationBar(this);
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    finishLoad(error, isPaging, m_viewModel.get(), m_viewModel->isLastPageReached());
}

void Tag_Category_ViewController::reloadTitles()
{
    posterGrid()->reload(m_viewModel.get(), m_viewModel->isLastPageReached());
}

void Tag_Category_ViewController::showMovieDetails(qint64 movieId)
{
    sendTitleToOpener(delegate, movieId, true);
}

void Tag_Category_ViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    reloadTitles();
}

} // namespace lumo
