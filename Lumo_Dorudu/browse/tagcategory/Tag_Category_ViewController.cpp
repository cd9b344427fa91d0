#include "browse/tagcategory/Tag_Category_ViewController.h"

#include "browse/BrowseStyle.h"
#include "browse/cells/MovieCollectionViewCell.h"
#include "core/network/ConsoleLog.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace lumo {
namespace st = browse_style;

int Tag_Category_DataSource::numberOfItems(ui::CollectionView *, int)
{
    return dataSource ? int(dataSource->data().size()) : 0;
}

ui::CollectionViewCell *Tag_Category_DataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(
        collection->dequeueReusableCell(QString::fromLatin1(cellid::TAG_CATEGORY_COLLECTION_VIEW_CELL_ID), path));
    if (!dataSource)
        return cell;
    cell->setDidReceivedSectionMovieDetailsViewModel(dataSource->movieViewModel(path.item()));
    cell->movieDetailsDelegate = WeakMovieDetails(tag_Category_ViewController.data());
    return cell;
}

QSize Tag_Category_DataSource::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    return posterItemSize(collection->viewport()->width(), st::kGridSpacing).toSize();
}

Tag_Category_ViewController::Tag_Category_ViewController(std::unique_ptr<Tag_Category_Protocol> viewModel, QObject *parent)
    : ParentViewController(parent), m_viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("Tag_Category_ViewController"));
    m_collectionView = makeCollectionView<MovieCollectionViewCell>(
        QString::fromLatin1(cellid::TAG_CATEGORY_COLLECTION_VIEW_CELL_ID), AppColor::clear, ui::ScrollDirection::Vertical, false);
    m_collectionView->setObjectName(QStringLiteral("tag_Category_CollectionView"));
    ui::FlowLayout layout = m_collectionView->flowLayout();
    setPosterSpacing(layout, st::kGridSpacing);
    m_collectionView->setFlowLayout(layout);
}

Tag_Category_ViewController::~Tag_Category_ViewController()
{
    releaseList(m_collectionView);
    console::print(QStringLiteral("Deinit the Tag_categoryViewController"));
}

void Tag_Category_ViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    m_collectionView->setParent(view());
    view()->installEventFilter(this);
    layoutCollection();
    m_collectionView->show();
    IllustrationManager::shared().setDelegate(this);
    m_dataSource.tag_Category_ViewController = this;
    m_collectionView->setDelegate(&m_dataSource);
    m_collectionView->setDataSource(&m_dataSource);
    QPointer<Tag_Category_ViewController> self(this);
    ui::LoadMoreFooter::attach(m_collectionView, [self] {
        if (self)
            self->loadMoreTitles();
    });
}

void Tag_Category_ViewController::layoutCollection()
{
    QWidget *root = view();
    const int top = (navigationController() ? ui::NavigationBar::kHeight : 0) + st::kGridTopGap;
    m_collectionView->setGeometry(0, top, root->width(), std::max(0, root->height() - top));
}

bool Tag_Category_ViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutCollection();
    return ParentViewController::eventFilter(watched, event);
}

void Tag_Category_ViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<Tag_Category_ViewController> self(this);
    // Deferred to the next turn of the main loop, after the navigation bar has settled.
    runOnBackgroundQueue([self] {
        runOnMainQueue([self] {
            if (!self)
                return;
            self->setTitle(self->requestInfo ? self->requestInfo->title : QString());
            if (ui::NavigationController *nav = self->navigationController())
                nav->setNavigationBarHidden(true);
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
    QPointer<Tag_Category_ViewController> self(this);
    auto done = [self, isPaging](std::optional<NetworkError> error) {
        if (!self)
            return;
        runOnMainQueue([self, error, isPaging] {
            if (self)
                self->handleTitlesResult(error, isPaging);
        });
    };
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
    LottieManager::shared().hide();
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false);
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    if (!error) {
        reloadTitles();
        return;
    }
    // The footer stops so that the page can be asked again with the next scroll to the end.
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collectionView); footer && footer->isLoading())
        footer->endLoading();
    // The empty state's "Try Again!" must come back to this grid, not to the last screen that
    // registered with the shared empty state.
    if (!isPaging)
        IllustrationManager::shared().setDelegate(this);
    showError(*error, isPaging);
}

void Tag_Category_ViewController::reloadTitles()
{
    m_dataSource.dataSource = m_viewModel.get();
    m_collectionView->reloadData();
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collectionView); footer && footer->isLoading())
        footer->endLoading();
}

void Tag_Category_ViewController::showMovieDetails(qint64 movieId)
{
    // Leave first, so that Back on the details returns to the screen that opened the grid.
    const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> opener = delegate;
    if (ui::NavigationController *nav = navigationController())
        nav->popViewController(true);
    if (opener)
        opener->didReceiveEvent(movieId, std::nullopt, MovieDetailsEventType::movieDetails);
}

void Tag_Category_ViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavoriteFlag(movieId, isFavorite);
    reloadTitles();
}

void Tag_Category_ViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    checkInternetConnection(fetchFirstPageClosure());
}

} // namespace lumo
