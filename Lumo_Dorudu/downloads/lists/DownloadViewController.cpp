#include "downloads/lists/DownloadViewController.h"

#include "downloads/library/Downloaded.h"
#include "downloads/lists/DownloadCell.h"
#include "downloads/lists/DownloadListsModel.h"
#include "downloads/lists/DownloadedCell.h"
#include "downloads/lists/DownloadsStyle.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ListFactories.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace lumo {

namespace style = downloadsstyle;

namespace {

const QString kDownloadCellId = QStringLiteral("DOWNLOAD_CELL_ID");
const QString kDownloadedCellId = QStringLiteral("DOWNLOADED_CELL_ID");

} // namespace

int DownloadDataSource::numberOfSections(ui::TableView *)
{
    if (isRunningPage(downloadType))
        return int(downloadlists::runningGroups(downloadType).size());
    return int(downloadlists::finishedTitles().size());
}

int DownloadDataSource::numberOfRows(ui::TableView *, int) { return 1; }

ui::TableViewCell *DownloadDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!isRunningPage(downloadType)) {
        auto *cell = static_cast<DownloadedCell *>(table->dequeueReusableCell(kDownloadedCellId, path));
        const auto &titles = downloadlists::finishedTitles();
        cell->delegate = downloadedDelegate;
        if (path.section >= 0 && path.section < int(titles.size()))
            cell->setDidReceivedDownloadedMovie(titles[size_t(path.section)]);
        return cell;
    }
    auto *cell = static_cast<DownloadCell *>(table->dequeueReusableCell(kDownloadCellId, path));
    const auto groups = downloadlists::runningGroups(downloadType);
    cell->downloadDelegate = downloadDelegate;
    if (path.section >= 0 && path.section < int(groups.size()))
        cell->setDidReceivedDownloadItems(groups[size_t(path.section)]);
    return cell;
}

int DownloadDataSource::heightForRow(ui::TableView *, const ui::IndexPath &path)
{
    if (!isRunningPage(downloadType)) {
        const auto &titles = downloadlists::finishedTitles();
        const int episodes = path.section < int(titles.size()) ? int(titles[size_t(path.section)].episodes.size()) : 0;
        return DownloadedCell::heightFor(episodes);
    }
    const auto groups = downloadlists::runningGroups(downloadType);
    const int items = path.section < int(groups.size()) ? int(groups[size_t(path.section)]->arrayOfDownloadItem.size()) : 0;
    return DownloadCell::heightFor(items);
}

int DownloadDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionGap; }
int DownloadDataSource::heightForFooter(ui::TableView *, int) { return style::kSectionGap; }

QWidget *DownloadDataSource::viewForHeader(ui::TableView *table, int)
{
    return new LumoDoruduView(AppColor::primaryLighter, false, QRect(0, 0, table->width(), style::kSectionGap), 0, 1);
}

QWidget *DownloadDataSource::viewForFooter(ui::TableView *table, int section)
{
    return viewForHeader(table, section);
}

void DownloadDataSource::didSelectRow(ui::TableView *, const ui::IndexPath &path)
{
    if (isRunningPage(downloadType))
        return;
    const auto &titles = downloadlists::finishedTitles();
    if (path.section < 0 || path.section >= int(titles.size()))
        return;
    const DownloadedMovie record = titles[size_t(path.section)];
    // A season's episodes are played from their own lines.
    if (record.IsSeries)
        return;
    if (DownloadedDelegate *target = downloadedDelegate.get())
        target->didSelectDownloadedMovie(record);
}

DownloadViewController::DownloadViewController(DownloadType downloadType, QObject *parent)
    : ParentViewController(parent),
      m_downloadType(downloadType),
      m_tableView(makeTableView<DownloadCell>(kDownloadCellId, AppColor::clear)),
      m_listTop(style::kListTopBelowBar)
{
    static const char *names[] = {"downloadMoviesPage", "downloadSeriesPage", "downloadedPage"};
    setObjectName(QString::fromLatin1(names[int(downloadType)]));
    m_tableView->setObjectName(QStringLiteral("downloadTableView"));
    m_tableView->registerCell<DownloadedCell>(kDownloadedCellId);
    DownloadManager &registry = DownloadManager::shared();
    connect(&registry, &DownloadManager::registryChanged, this, [this] {
        if (isRunningPage(m_downloadType))
            reloadSoon();
    });
    // A stored download leaves the running lists and shows on the finished page.
    connect(&registry, &DownloadManager::downloadFinished, this, [this] {
        downloadlists::sweepFinished();
        handleReloadTableView();
    });
    // Back in the foreground, downloads that ended meanwhile leave the running lists.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            return;
        downloadlists::sweepFinished();
        handleReloadTableView();
    });
}

DownloadViewController::~DownloadViewController()
{
    releaseList(m_tableView);
}

void DownloadViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    // The list joins the view once the set-up has finished: a page is loaded while its pager and
    // navigation controller are still loading theirs, so their bar cannot be measured yet.
    QPointer<DownloadViewController> self(this);
    runOnMainQueue([self] {
        if (self)
            self->layoutTable();
    });
    m_dataSource.downloadDelegate = WeakDelegate<DownloadDelegate>::of(this);
    m_dataSource.downloadedDelegate = WeakDelegate<DownloadedDelegate>::of(this);
    m_dataSource.downloadType = m_downloadType;
    m_tableView->setDataSource(&m_dataSource);
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setLayoutDirection(Qt::LeftToRight);
    m_tableView->reloadData();
}

void DownloadViewController::layoutTable()
{
    m_tableView->setParent(view());
    const int barHeight = navigationController() && m_listBelowBar ? navigationController()->navigationBar()->height() : 0;
    const int top = barHeight + m_listTop;
    anchor(m_tableView, [top](const QWidget *host) {
        return QRect(style::kListSideInset, top, qMax(0, host->width() - 2 * style::kListSideInset),
                     qMax(0, host->height() - top - style::kListSideInset));
    });
    m_tableView->show();
}

void DownloadViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    downloadlists::sweepFinished();
    reloadAfterDelay();
    if (isRunningPage(m_downloadType))
        reloadTable();
}

void DownloadViewController::reloadTable()
{
    m_reloadQueued = false;
    if (!m_tableView)
        return;
    m_dataSource.downloadType = m_downloadType;
    m_tableView->reloadData();
}

void DownloadViewController::reloadSoon()
{
    // Rows act from inside the items' callbacks: the table is rebuilt once they have returned.
    if (m_reloadQueued)
        return;
    m_reloadQueued = true;
    QPointer<DownloadViewController> self(this);
    runOnMainQueue([self] {
        if (self)
            self->reloadTable();
    });
}

void DownloadViewController::handleReloadTableView()
{
    reloadAfterDelay();
}

void DownloadViewController::reloadAfterDelay()
{
    QPointer<DownloadViewController> self(this);
    runOnMainQueueAfter(style::kFinishedReloadDelay, [self] {
        if (!self || self->m_downloadType != DownloadType::downloaded)
            return;
        Downloaded::shared().reloadDownloadedMovies();
        self->reloadTable();
    }, this);
}

void DownloadViewController::didFinishDownloadItem(const std::shared_ptr<DownloadItem> &item, DownloadItemView *,
                                                   DownloadCell *)
{
    if (item && downloadlists::removeItem(item.get()))
        reloadSoon();
    handleReloadTableView();
}

void DownloadViewController::didDeleteDownloadItems(const std::shared_ptr<DownloadItems> &group)
{
    if (!group)
        return;
    QPointer<DownloadViewController> self(this);
    // The items the viewer is asked about: one that finishes while the alert is up leaves the
    // group, and is deleted all the same.
    showAlert(QStringLiteral("Delete download"), QStringLiteral("Are you sure you want to delete ") + group->movieTitle,
              QStringLiteral("DELETE"), QStringLiteral("Cancel"), [self, group, asked = group->arrayOfDownloadItem] {
                  if (self && downloadlists::deleteGroup(group, asked))
                      self->reloadSoon();
              });
}

void DownloadViewController::didDeleteDownloadItem(const std::shared_ptr<DownloadItem> &item)
{
    if (!item)
        return;
    QPointer<DownloadViewController> self(this);
    showAlert(QStringLiteral("Delete Episode"),
              QStringLiteral("Are you want to delete episode ") + item->episodeTitle.value_or(QString()),
              QStringLiteral("Delete"), QStringLiteral("Cancel"), [self, item] {
                  if (self && downloadlists::deleteItem(item))
                      self->reloadSoon();
              });
}

void DownloadViewController::didPauseDownloadItems(const std::shared_ptr<DownloadItems> &group)
{
    downloadlists::setGroupPaused(group, true);
}

void DownloadViewController::didResumeDownloadItems(const std::shared_ptr<DownloadItems> &group)
{
    downloadlists::setGroupPaused(group, false);
}

void DownloadViewController::didDeleteDownloadedMovie(const DownloadedMovie &movie)
{
    QPointer<DownloadViewController> self(this);
    const QString title = QStringLiteral("Delete ") + (movie.IsSeries ? QStringLiteral("Series") : QStringLiteral("Movie"));
    showAlert(title, QStringLiteral("Are you sure to delete this ") + movie.movieTitle.value_or(QString()),
              QStringLiteral("Delete"), QStringLiteral("Cancel"), [self, movie] {
                  downloadlists::deleteFinishedTitle(movie);
                  if (self)
                      self->reloadTable();
              });
}

void DownloadViewController::didDeleteDownloadedEpisode(const DownloadedEpoisode &episode,
                                                         const DownloadedMovie &downloadedMovie)
{
    QPointer<DownloadViewController> self(this);
    showAlert(QStringLiteral("Delete Episode"),
              QStringLiteral("Are you sure to delete ") + episode.seasonTitle.value_or(QString()) + QStringLiteral(" - ")
                  + episode.episodeTitle.value_or(QString()),
              QStringLiteral("Delete"), QStringLiteral("Cancel"), [self, episode, downloadedMovie] {
                  downloadlists::deleteFinishedEpisode(downloadedMovie, episode);
                  if (self)
                      self->reloadTable();
              });
}

void DownloadViewController::didSelectDownloadedMovie(const DownloadedMovie &movie)
{
    playOffline(PlayingOfflineMovieViewModel(movie));
}

void DownloadViewController::didSelectDownloadedEpisode(const DownloadedEpoisode &episode,
                                                        const DownloadedMovie &downloadedMovie)
{
    playOffline(PlayingOfflineMovieViewModel(downloadedMovie, episode));
}

void DownloadViewController::playOffline(PlayingOfflineMovieViewModel offline)
{
    if (!navigationController() || offline.localFileName().isEmpty())
        return;
    navigate(ControllerType::player{PlayerListViewModel{}, std::move(offline)});
}

} // namespace lumo
