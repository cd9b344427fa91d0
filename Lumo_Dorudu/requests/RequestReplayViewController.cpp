#include "requests/RequestReplayViewController.h"

#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "requests/RequestReplayTableViewCell.h"
#include "requests/RequestViewController.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/InputBarLook.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/push/NotificationCenter.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/CompositeViews.h"
#include "social/SentText.h"

#include <QtWidgets/QPlainTextEdit>

namespace lumo {

namespace style = requestsstyle;

int RequestReplayDataSource::numberOfSections(ui::TableView *)
{
    return requestViewModel ? int(requestViewModel->replies.size()) : 0;
}

ui::TableViewCell *RequestReplayDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell =
        table->dequeueReusableCell(QString::fromLatin1(cellid::REQUEST_REPLAY_TABLE_VIEW_CELL_ID), path);
    auto *entry = qobject_cast<RequestReplayTableViewCell *>(cell);
    if (!entry || !requestViewModel || path.section < 0 || path.section >= int(requestViewModel->replies.size()))
        return cell;
    entry->delegate = delegate;
    entry->didReceivedReplayViewModel = ReplayViewModel(requestViewModel->replies[size_t(path.section)]);
    entry->configure();
    return entry;
}

int RequestReplayDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!requestViewModel || path.section >= int(requestViewModel->replies.size()))
        return -1;
    return RequestReplayTableViewCell::heightFor(ReplayViewModel(requestViewModel->replies[size_t(path.section)]),
                                                 table->viewport()->width());
}

int RequestReplayDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionGap; }

QWidget *RequestReplayDataSource::viewForHeader(ui::TableView *, int)
{
    auto *gap = new QWidget;
    gap->resize(int(screenWidth()), style::kSectionGap);
    return gap;
}

QWidget *RequestReplayDataSource::viewForFooter(ui::TableView *, int)
{
    auto *line = new QWidget;
    line->resize(200, 1);
    return line;
}

RequestReplayViewController::RequestReplayViewController(RequestViewModel requestViewModel, QObject *parent)
    : ParentViewController(parent),
      m_requestViewModel(std::move(requestViewModel)),
      m_tableView(makeTableView<RequestReplayTableViewCell>(
          QString::fromLatin1(cellid::REQUEST_REPLAY_TABLE_VIEW_CELL_ID), AppColor::clear))
{
    setObjectName(QStringLiteral("RequestReplayViewController"));
    m_tableView->setObjectName(QStringLiteral("requestReplayTableView"));
    const ui::InputBarAppearance appearance = sendBarAppearance();
    m_inputBar = new ui::InputBar(appearance);
    m_inputBar->setObjectName(QStringLiteral("requestReplyInputBar"));
    m_unableWriteCommentView = new UnableWriteCommentView(QRect(0, 0, int(screenWidth()), style::kNoticeHeight()));
    m_requestViewModel.insertRequestAsFirstReplay();
}

RequestReplayViewController::~RequestReplayViewController()
{
    releaseList(m_tableView);
    // Whichever of the two is not docked has no parent.
    if (m_inputBar && !m_inputBar->parent())
        delete m_inputBar.data();
    if (m_unableWriteCommentView && !m_unableWriteCommentView->parent())
        delete m_unableWriteCommentView.data();
}

QWidget *RequestReplayViewController::inputAccessoryView() const
{
    return UserManager::shared().auth().isEmpty() ? static_cast<QWidget *>(m_unableWriteCommentView.data())
                                                   : static_cast<QWidget *>(m_inputBar.data());
}

void RequestReplayViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    connect(m_inputBar, &ui::InputBar::sendPressed, this, &RequestReplayViewController::didPressSendButton);
    m_sending.setApply(inputBarSending(m_inputBar));
    m_dock = new ui::BottomDock(view());
    m_dock->setAccessory(inputAccessoryView());
    QPointer<RequestReplayViewController> self(this);
    runOnMainQueue([self] {
        if (self)
            self->setUp();
    });
}

void RequestReplayViewController::setUp()
{
    m_tableView->setParent(view());
    const int barHeight = navigationController() ? navigationController()->navigationBar()->height() : 0;
    const int top = barHeight + style::kThreadTopBelowBar;
    QPointer<ui::BottomDock> dock(m_dock);
    const AnchorRule rule = [top, dock](const QWidget *host) {
        const int bottom = dock ? dock->dockedHeight() : 0;
        return QRect(style::kThreadSideInset(), top, qMax(0, host->width() - 2 * style::kThreadSideInset()),
                     qMax(0, host->height() - top - bottom));
    };
    anchor(m_tableView, rule);
    // The bar grows with its text and rises with the keyboard; the thread keeps clear of it.
    connect(m_dock, &ui::BottomDock::dockedHeightChanged, m_tableView, [this, rule] {
        if (m_tableView)
            anchor(m_tableView, rule);
    });
    m_tableView->show();
    m_dataSource.delegate = WeakDelegate<ProfileImageDelegate>(this, this);
    m_tableView->setDataSource(&m_dataSource);
    m_tableView->setDelegate(&m_dataSource);
    m_dataSource.requestViewModel = m_requestViewModel;
    m_tableView->reloadData();
    scrollToLastEntry();
    HandleKeyboardHeight::shared().registerForKeyboardNotifications();
    QPointer<RequestReplayViewController> self(this);
    HandleKeyboardHeight::shared().completion = [self](double height) {
        if (self)
            self->handleKeyboard(height);
    };
}

void RequestReplayViewController::handleKeyboard(double height)
{
    if (m_dock)
        m_dock->setBottomOffset(int(std::max(0.0, height)));
    scrollToLastEntry();
}

void RequestReplayViewController::scrollToLastEntry()
{
    const int last = int(m_requestViewModel.replies.size()) - 1;
    if (m_tableView && last >= 0)
        m_tableView->scrollToRow(ui::IndexPath{last, 0}, ui::ScrollPosition::Top, true);
}

void RequestReplayViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (navigationController()) {
        setNavigationTitle(navigationController(), m_requestViewModel.userName());
        navigationController()->setNavigationBarHidden(false);
    }
}

void RequestReplayViewController::didPressSendButton(const QString &text)
{
    if (text.trimmed().isEmpty() || m_sending.isSending())
        return;
    // The reply travels in the request's address; a longer one stays in the bar to be shortened.
    if (showIfTooLong(this, text) || !m_sending.begin())
        return;
    QPointer<RequestReplayViewController> self(this);
    m_requestReplayViewModel.sendReplay(
        m_requestViewModel.requestData.id.value_or(0), text,
        [self](std::optional<AddRequestReplay> added, std::optional<ActionError> error) {
            runOnMainQueue([self, added, error] {
                if (self)
                    self->handleAddedReply(added, error);
            });
        });
}

void RequestReplayViewController::handleAddedReply(const std::optional<AddRequestReplay> &added,
                                                   const std::optional<ActionError> &error)
{
    m_sending.end();
    // A refused or failed reply changes nothing: the viewer is told, and the typed text stays
    // for another try.
    if (!added) {
        const Localization &l10n = Localization::shared();
        showAlert(l10n.text("Error"), error.value_or(ActionError{}).text(), l10n.text("OK"), std::nullopt, {});
        return;
    }
    if (m_inputBar)
        m_inputBar->clear();
    if (added->reply)
        m_requestViewModel.replies.push_back(*added->reply);
    m_dataSource.requestViewModel = m_requestViewModel;
    // The table follows its data in every case: a reply that was appended shows as the new last
    // entry, anything else (no reply record, an id that matches nothing) reloads the whole thread.
    m_tableView->reloadData();
    scrollToLastEntry();
    const AddRequestReplay broadcast = *added;
    runOnMainQueueAfter(style::kReplyBroadcastDelay, [broadcast] {
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kRequestReplyNotification),
                                                 {{QString::fromLatin1(kRequestReplyObjectKey), QVariant::fromValue(broadcast)}});
    });
}

void RequestReplayViewController::didTapProfileImage(qint64 userId)
{
    navigate(ControllerType::socialProfile{userId});
}

} // namespace lumo
