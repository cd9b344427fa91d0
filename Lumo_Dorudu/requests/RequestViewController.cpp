#include "requests/RequestViewController.h"

#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "requests/RequestReplayViewController.h"
#include "requests/RequestTableViewCell.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/push/NotificationCenter.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtGui/QPalette>

namespace lumo {

namespace style = requestsstyle;

int RequestDataSource::numberOfSections(ui::TableView *)
{
    return requestListViewModel ? int(requestListViewModel->pageList().size()) : 0;
}

ui::TableViewCell *RequestDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::REQUEST_TABLE_VIEW_CELL_ID), path);
    auto *row = qobject_cast<RequestTableViewCell *>(cell);
    if (!row || !requestListViewModel)
        return cell;
    const auto &list = requestListViewModel->pageList();
    if (path.section < 0 || path.section >= int(list.size()))
        return cell;
    row->delegate = delegate;
    row->setRequestViewModel(RequestViewModel(list[size_t(path.section)]));
    return row;
}

void RequestDataSource::didSelectRow(ui::TableView *, const ui::IndexPath &path)
{
    if (!requestListViewModel || !requestDelegate)
        return;
    const auto &list = requestListViewModel->pageList();
    if (path.section < 0 || path.section >= int(list.size()))
        return;
    if (ui::NavigationController *navigation = requestDelegate->navigationController())
        navigation->pushViewController(new RequestReplayViewController(RequestViewModel(list[size_t(path.section)])), true);
}

int RequestDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!requestListViewModel || path.section >= int(requestListViewModel->pageList().size()))
        return -1;
    return RequestTableViewCell::heightFor(RequestViewModel(requestListViewModel->pageList()[size_t(path.section)]),
                                           table->viewport()->width());
}

int RequestDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionGap; }

QWidget *RequestDataSource::viewForHeader(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(200, style::kSectionGap);
    return gap;
}

QWidget *RequestDataSource::viewForFooter(ui::TableView *, int)
{
    auto *line = new QWidget;
    line->resize(200, 1);
    return line;
}

RequestViewController::RequestViewController(std::shared_ptr<RequestListType> requestListViewModel, QObject *parent)
    : ParentViewController(parent),
      m_viewModel(std::move(requestListViewModel)),
      m_tableView(makeTableView<RequestTableViewCell>(QString::fromLatin1(cellid::REQUEST_TABLE_VIEW_CELL_ID),
                                                      AppColor::clear))
{
    setObjectName(isOwnPage() ? QStringLiteral("MyRequestViewController") : QStringLiteral("RequestViewController"));
    m_tableView->setObjectName(isOwnPage() ? QStringLiteral("myRequestTableView") : QStringLiteral("requestTableView"));
}

RequestViewController::~RequestViewController()
{
    releaseList(m_tableView);
}

void RequestViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QPointer<RequestViewController> self(this);
    runOnMainQueue([self] {
        if (!self)
            return;
        self->layoutTable();
        self->m_dataSource.delegate = WeakDelegate<ProfileImageDelegate>(self.data(), self.data());
        IllustrationManager::shared().setDelegate(self.data());
        self->m_tableView->setDelegate(&self->m_dataSource);
        self->m_tableView->setDataSource(&self->m_dataSource);
        self->m_dataSource.requestDelegate = self.data();
    });
    loadFirstPageIfAllowed();
    ui::LoadMoreFooter::attach(m_tableView, [self] {
        if (self)
            self->loadNextPage();
    });
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString &name, const QVariantMap &userInfo) {
                if (name != QLatin1String(kRequestReplyNotification))
                    return;
                const QVariant object = userInfo.value(QString::fromLatin1(kRequestReplyObjectKey));
                if (object.canConvert<AddRequestReplay>())
                    handleReceivedReplay(object.value<AddRequestReplay>());
            });
}

void RequestViewController::layoutTable()
{
    m_tableView->setParent(view());
    const int top = style::kListTopInPager;
    anchor(m_tableView, [top](const QWidget *host) {
        return QRect(style::kListSideInset(), top, qMax(0, host->width() - 2 * style::kListSideInset()),
                     qMax(0, host->height() - top));
    });
    m_tableView->show();
}

void RequestViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (isOwnPage() && UserManager::shared().auth().isEmpty())
        showLoginViewIfNeeded();
}

void RequestViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    if (isOwnPage() && UserManager::shared().auth().isEmpty()) {
        // The prompt sits over the whole window: it leaves with the page but is kept, so that
        // coming back shows it again.
        for (QWidget *prompt : {static_cast<QWidget *>(mainStackView.data()), static_cast<QWidget *>(loginButton.data()),
                                static_cast<QWidget *>(loginTextLabel.data())}) {
            if (prompt && prompt->parentWidget()) {
                prompt->hide();
                prompt->setParent(nullptr);
            }
        }
    }
}

void RequestViewController::loadFirstPageIfAllowed()
{
    if (isOwnPage() && UserManager::shared().auth().isEmpty())
        return;
    QPointer<RequestViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadRequests(false);
    });
}

void RequestViewController::loadRequests(bool isLoadMore)
{
    QPointer<RequestViewController> self(this);
    m_viewModel->fetchRequests([self, isLoadMore](std::optional<NetworkError> error) {
        runOnMainQueue([self, error, isLoadMore] {
            if (self)
                self->handleRequestsResult(error, isLoadMore);
        });
    });
}

void RequestViewController::loadNextPage()
{
    ++m_viewModel->pageListNumber();
    loadRequests(true);
}

void RequestViewController::handleRequestsResult(std::optional<NetworkError> error, bool isLoadMore)
{
    LottieManager::shared().hide();
    if (ui::TabBarController *tabs = tabBarController())
        tabs->view()->setEnabled(true);
    if (!error) {
        if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
            footer->pageArrived();
        reloadRequests();
        return;
    }
    if (isLoadMore) {
        // The failed page is asked for again at the next scroll to the end, not skipped.
        --m_viewModel->pageListNumber();
        if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
            footer->endLoading();
    }
    // The empty state's "Try Again!" must reach the page it is shown in, not the page whose view
    // loaded last.
    if (!isLoadMore)
        IllustrationManager::shared().setDelegate(this);
    showError(*error, isLoadMore);
}

void RequestViewController::reloadRequests()
{
    m_dataSource.requestListViewModel = m_viewModel.get();
    m_tableView->reloadData();
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView); footer && footer->isLoading())
        footer->endLoading();
    if (m_dataSource.numberOfSections(m_tableView) == 0)
        AddBackgroundTableViewLabel::shared().show(m_tableView);
    else if (AddBackgroundTableViewLabel::shared().label()->parentWidget() == m_tableView)
        AddBackgroundTableViewLabel::shared().label()->hide();
}

void RequestViewController::handleReceivedReplay(const AddRequestReplay &added)
{
    if (!added.reply)
        return;
    const qint64 requestId = added.reply->reply_request_id.value_or(0);
    for (std::vector<Request::RequestData> *list : {&m_viewModel->data, &m_viewModel->myRequestsData}) {
        for (Request::RequestData &request : *list) {
            if (request.id.value_or(0) == requestId && request.reply)
                request.reply->push_back(*added.reply);
        }
    }
}

void RequestViewController::handleAddRequestResult(const std::optional<ActionError> &error)
{
    if (error) {
        showErrorHUD(error->text());
        return;
    }
    QPointer<RequestViewController> self(this);
    showSuccessHUD(Localization::shared().text("Request was added successfully"), [self] {
        if (self)
            self->reloadAfterAddingRequest();
    });
}

void RequestViewController::reloadAfterAddingRequest()
{
    // A page still on its way belongs to the list before: it is dropped when it lands.
    m_viewModel->resetPageList();
    // A page not shown yet loads its first page when it is; a signed-out own page has none.
    if (!isViewLoaded() || (isOwnPage() && UserManager::shared().auth().isEmpty()))
        return;
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
        footer->awaitFirstPage();
    m_tableView->reloadData();
    QPointer<RequestViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadRequests(false);
    });
}

void RequestViewController::didTapProfileImage(qint64 userId)
{
    navigate(ControllerType::socialProfile{userId});
}

void RequestViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    QPointer<RequestViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadRequests(false);
    });
}

} // namespace lumo
