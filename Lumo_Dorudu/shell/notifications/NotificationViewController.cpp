#include "shell/notifications/NotificationViewController.h"

#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/notifications/NotificationStyle.h"
#include "shell/notifications/NotificationTableViewCell.h"

#include <QtCore/QPointer>
#include <QtGui/QPalette>

namespace lumo {

namespace style = notificationstyle;

int NotificationDataSource::numberOfSections(ui::TableView *)
{
    return notificationListViewModel ? int(notificationListViewModel->data().size()) : 0;
}

ui::TableViewCell *NotificationDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::NOTIFICATION_TABLE_VIEW_CELL_ID), path);
    auto *card = qobject_cast<NotificationTableViewCell *>(cell);
    if (!card || !notificationListViewModel)
        return cell;
    const auto &data = notificationListViewModel->data();
    if (path.section < 0 || path.section >= int(data.size()))
        return cell;
    card->delegate = delegate;
    card->setDidReceivedNotificationViewModel(NotificationViewModel(data[size_t(path.section)]));
    return card;
}

int NotificationDataSource::heightForRow(ui::TableView *, const ui::IndexPath &)
{
    return NotificationTableViewCell::rowHeight();
}

int NotificationDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionGap; }

QWidget *NotificationDataSource::viewForHeader(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(10, 10);
    QPalette palette = gap->palette();
    palette.setColor(QPalette::Window, themeColor(QStringLiteral("MyBackgroundColor")));
    gap->setPalette(palette);
    gap->setAutoFillBackground(true);
    return gap;
}

NotificationViewController::NotificationViewController(std::unique_ptr<NotificationTypeProtocol> notificationListViewModel,
                                                       QObject *parent)
    : ParentViewController(parent),
      m_viewModel(std::move(notificationListViewModel)),
      m_tableView(makeTableView<NotificationTableViewCell>(QString::fromLatin1(cellid::NOTIFICATION_TABLE_VIEW_CELL_ID),
                                                           AppColor::clear))
{
    setObjectName(QStringLiteral("NotificationViewController"));
    m_tableView->setObjectName(QStringLiteral("notificationTableView"));
}

NotificationViewController::~NotificationViewController()
{
    // The table may outlive this object for a moment inside the view; it must not call back.
    releaseList(m_tableView);
}

void NotificationViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QPointer<NotificationViewController> self(this);
    // The list joins the view after the rest of the set-up, as the other list screens do.
    runOnMainQueue([self] {
        if (self)
            self->layoutTable();
    });
    IllustrationManager::shared().setDelegate(this);
    m_dataSource.delegate = notificationDelegate;
    m_tableView->setDelegate(&m_dataSource);
    m_tableView->setDataSource(&m_dataSource);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadNotifications();
    });
    ui::LoadMoreFooter::attach(m_tableView, [self] {
        if (self)
            self->loadMoreNotifications();
    });
}

void NotificationViewController::layoutTable()
{
    m_tableView->setParent(view());
    const int barHeight = navigationController() ? navigationController()->navigationBar()->height() : 0;
    const int top = barHeight + style::kListTopBelowBar;
    anchor(m_tableView, [top](const QWidget *host) {
        return QRect(style::kListSideInset, top, qMax(0, host->width() - 2 * style::kListSideInset),
                     qMax(0, host->height() - top));
    });
    m_tableView->show();
}

void NotificationViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<NotificationViewController> self(this);
    runOnMainQueue([self] {
        if (!self || !self->navigationController())
            return;
        setNavigationTitle(self->navigationController(), Localization::shared().text("Notification"));
        // The bar comes back once a load has ended.
        hideNavigationBarUntilSettled(self);
    });
}

void NotificationViewController::loadNotifications()
{
    QPointer<NotificationViewController> self(this);
    m_viewModel->loadFirstPage([self](std::optional<NetworkError> error) {
        if (!self)
            return;
        runOnMainQueue([self, error] {
            if (self)
                self->handleNotificationsResult(error, false);
        });
    });
}

void NotificationViewController::loadMoreNotifications()
{
    QPointer<NotificationViewController> self(this);
    m_viewModel->loadNextPage([self](std::optional<NetworkError> error) {
        if (!self)
            return;
        runOnMainQueue([self, error] {
            if (self)
                self->handleNotificationsResult(error, true);
        });
    });
}

void NotificationViewController::handleNotificationsResult(std::optional<NetworkError> error, bool isLoadMore)
{
    LottieManager::shared().hide();
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView);
    // Whatever the outcome the footer leaves its loading state, so scrolling to the end asks
    // again (for the same page after a failure).
    if (footer)
        footer->endLoading();
    settleNavigationBar(this);
    if (error) {
        showError(*error, isLoadMore);
        return;
    }
    if (footer)
        footer->pageArrived();
    m_dataSource.notificationListViewModel = m_viewModel.get();
    m_tableView->reloadData();
}

void NotificationViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    QPointer<NotificationViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadNotifications();
    });
}

} // namespace lumo
