/*
 * Runs the chat with one partner: a table of message bubbles above a docked input bar. The
 * controller owns a UserMessageViewModel. ChatDataSource points at it and keeps a snapshot of
 * chatMessages() that only refresh() rebuilds, so the table sees changes only after refresh() and
 * reloadData(). A page request updates the view model in its network callback, then finishes on
 * the main queue in handleFetchResult. A send passes through didPressSendButton, the view model's
 * handleSentMessage and handleSendResult, one at a time.
 */
#include "social/messages/UserMessageViewController.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ConsoleLog.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/InputBarLook.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "social/SentText.h"
#include "social/messages/MessagesStyle.h"

#include <QtGui/QPalette>

namespace lumo {

namespace st = messagesstyle;

namespace {
// Used both to register the cell type and to dequeue it, so the two must stay equal.
constexpr const char *kChatCellId = "CHAT_MESSAGE_CELL_ID";
} // namespace

void ChatDataSource::refresh()
{
    // Every count, cell and height the table asks for comes from this snapshot; it is empty while
    // no view model is set.
    m_shown = viewModel ? viewModel->chatMessages() : std::vector<MessageSocial>{};
}

int ChatDataSource::numberOfSections(ui::TableView *) { return int(m_shown.size()); }

ui::TableViewCell *ChatDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(kChatCellId), path);
    // A section outside the snapshot leaves the dequeued cell unconfigured.
    if (auto *row = qobject_cast<ChatMessageCell *>(cell); row && path.section >= 0 && size_t(path.section) < m_shown.size())
        row->setMessage(m_shown[size_t(path.section)]);
    return cell;
}

int ChatDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (path.section < 0 || size_t(path.section) >= m_shown.size())
        return -1;
    const MessageSocial &message = m_shown[size_t(path.section)];
    // isFromViewer reads the stored user id on every call, which picks the bubble's side before
    // measuring at the viewport's width.
    return ChatBubbleLayout::make(message, message.isFromViewer(), table->viewport()->width()).height;
}

UserMessageViewController::UserMessageViewController(UserForChat userForChat, UserMessageViewModel viewModel,
                                                     QObject *parent)
    : ParentViewController(parent),
      userForChat(std::move(userForChat)),
      sender{QString::number(UserManager::shared().id()), UserManager::shared().userNicName()},
      viewModel(std::move(viewModel)),
      m_table(makeTableView<ChatMessageCell>(QString::fromLatin1(kChatCellId), AppColor::background))
{
    setObjectName(QStringLiteral("UserMessageViewController"));
    setTitle(this->userForChat.userName);
    m_table->setObjectName(QStringLiteral("messagesCollectionView"));
    // Bubbles do not react to taps.
    m_table->setAllowsSelection(false);
}

UserMessageViewController::~UserMessageViewController()
{
    releaseList(m_table);
}

void UserMessageViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    // setupChat must run first so that the data source points at the view model before the first
    // reply reloads the table. Before any page, nextPage() is pageNumber, 1.
    setupChat();
    fetchPage(viewModel.nextPage());
    HandleKeyboardHeight::shared().registerForKeyboardNotifications();
    QPointer<UserMessageViewController> self(this);
    // The keyboard completion is a single shared slot; this assignment replaces any earlier one,
    // and the QPointer makes it do nothing once this screen is gone.
    HandleKeyboardHeight::shared().completion = [self](double height) {
        if (self)
            self->handleShowKeyboard(height);
    };
}

void UserMessageViewController::setupChat()
{
    QWidget *root = view();
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    m_table->setParent(root);
    m_table->show();
    m_dataSource.viewModel = &viewModel;
    m_table->setDataSource(&m_dataSource);
    m_table->setDelegate(&m_dataSource);

    const ui::InputBarAppearance appearance = sendBarAppearance(AppColor::background);
    m_inputBar = new ui::InputBar(appearance, root);
    m_inputBar->setObjectName(QStringLiteral("messageInputBar"));
    // The bar's send signal goes to didPressSendButton; the dock reports height changes to
    // layoutTable.
    connect(m_inputBar, &ui::InputBar::sendPressed, this, &UserMessageViewController::didPressSendButton);
    m_sending.setApply(inputBarSending(m_inputBar));
    m_dock = new ui::BottomDock(root);
    m_dock->setAccessory(m_inputBar);
    connect(m_dock, &ui::BottomDock::dockedHeightChanged, this, &UserMessageViewController::layoutTable);
    layoutTable();

    QPointer<UserMessageViewController> self(this);
    ui::RefreshHeader::attach(m_table, [self] {
        if (self)
            self->fetchOlderMessages();
    });
    IllustrationManager::shared().setDelegate(this);
}

void UserMessageViewController::layoutTable()
{
    if (!m_table || !m_dock)
        return;
    const int top = navigationController() ? ui::NavigationBar::kHeight : 0;
    QPointer<ui::BottomDock> dock(m_dock);
    // Again whenever the bar grows with its text or rises with the keyboard.
    anchor(m_table, [top, dock](const QWidget *host) {
        // The dock's height is read at every layout, so the table's bottom follows the bar.
        // Example: host 800 tall, top T, dock 60 gives a table 800 − T − 60 tall.
        const int bottom = dock ? dock->dockedHeight() : 0;
        return QRect(0, top, host->width(), std::max(0, host->height() - top - bottom));
    });
}

void UserMessageViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // Laid out again because the navigation controller, and with it the top inset, may only exist
    // once the screen appears.
    layoutTable();
    // The partner's name is the screen's title; the bar's own trailing label stays empty.
    QPointer<UserMessageViewController> self(this);
    runOnMainQueue([self] {
        if (self && self->navigationController()) {
            // The title is cleared and the bar shown on the main queue after this call returns.
            setNavigationTitle(self->navigationController(), QString());
            self->navigationController()->setNavigationBarHidden(false);
        }
    });
}

void UserMessageViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    if (m_inputBar)
        dismissKeyboard(m_inputBar);
}

void UserMessageViewController::fetchOlderMessages()
{
    // Before the first page, or when no older page was named, the pull ends at once without a
    // request.
    if (!viewModel.firstPageArrived() || !viewModel.hasMorePages()) {
        if (ui::RefreshHeader *header = ui::RefreshHeader::of(m_table))
            header->endRefreshing(false);
        return;
    }
    fetchPage(viewModel.nextPage());
}

void UserMessageViewController::fetchPage(qint64 page)
{
    // One page request at a time; only handleFetchResult clears the flag.
    if (m_fetching)
        return;
    m_fetching = true;
    QPointer<UserMessageViewController> self(this);
    NetworkEngine::request<SocialMessageRoom>(LumoDoruduEndpoint::getSingleMessage{viewModel.messageFromId, page},
                                              [self, page](Result<SocialMessageRoom> reply) {
                                                  if (!self)
                                                      return;
                                                  const std::optional<NetworkError> error =
                                                      self->viewModel.handleFetchedMessages(reply, page);
                                                  runOnMainQueue([self, error, page] {
                                                      if (self)
                                                          self->handleFetchResult(error, page);
                                                  });
                                              });
}

void UserMessageViewController::handleFetchResult(std::optional<NetworkError> error, qint64 page)
{
    m_fetching = false;
    if (ui::RefreshHeader *header = ui::RefreshHeader::of(m_table))
        header->endRefreshing(!error);
    // Measured after the view model took the reply: the table still shows the previous snapshot,
    // so a page beyond the first added above rows already in view.
    const bool older = page > 1 && viewModel.count() > 0 && m_dataSource.numberOfSections(m_table) > 0;
    if (error) {
        console::print(QStringLiteral("Chat page %1: %2").arg(page).arg(rawValue(*error)));
        // An older page is asked for again at the next pull; without a first page there is
        // nothing to show, so the screen says why and offers to try again.
        if (!viewModel.firstPageArrived())
            showError(*error, false);
        return;
    }
    IllustrationManager::shared().hide(view());
    if (older) {
        // The older messages go on top while the ones in view stay where they are.
        const int before = m_table->contentSize().height();
        const QPoint offset = m_table->contentOffset();
        m_dataSource.refresh();
        m_table->reloadData();
        m_table->layoutIfNeeded();
        // Example: content 2000 tall at offset 0 grows to 2600, so the offset moves to 600 and the
        // same message stays at the top.
        m_table->setContentOffset(QPoint(offset.x(), offset.y() + m_table->contentSize().height() - before));
        return;
    }
    m_dataSource.refresh();
    m_table->reloadData();
    // The first page, or one that arrived with nothing shown yet, scrolls to the newest message.
    scrollToLastItem();
}

void UserMessageViewController::didPressSendButton(const QString &text)
{
    // Blank text is not sent, and one message goes at a time so that none overtakes another.
    if (text.trimmed().isEmpty() || m_sending.isSending())
        return;
    // The text travels in the request's address; a longer one stays in the bar to be shortened.
    if (showIfTooLong(this, text) || !m_sending.begin())
        return;
    // The text is captured so the view model can build the message from what was actually sent.
    QPointer<UserMessageViewController> self(this);
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::sendMessage{userForChat.userId, text},
                                          [self, text](Result<ResponseModel> reply) {
                                              if (!self)
                                                  return;
                                              auto [message, error] = self->viewModel.handleSentMessage(reply, text);
                                              runOnMainQueue([self, message, error] {
                                                  if (self)
                                                      self->handleSendResult(message, error);
                                              });
                                          });
}

void UserMessageViewController::handleSendResult(const std::optional<MessageSocial> &message,
                                                 const std::optional<ActionError> &error)
{
    // The send flag is cleared before anything else, so the next send is allowed whatever the
    // outcome.
    m_sending.end();
    if (error) {
        // Not sent (failed or refused): the typed text stays in the bar for another try.
        const Localization &l10n = Localization::shared();
        showAlert(l10n.text("Error"), error->text(), l10n.text("OK"), std::nullopt, {});
        return;
    }
    m_inputBar->clear();
    // The bar is cleared only once the service took the text.
    insertSentMessage(message);
}

void UserMessageViewController::insertSentMessage(const std::optional<MessageSocial> &message)
{
    if (!message)
        return;
    // The new message is looked up in the rebuilt snapshot by its id; if it is not there, the
    // table is neither reloaded nor scrolled.
    m_dataSource.refresh();
    const auto &shown = m_dataSource.shown();
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const MessageSocial &m) { return m.messageId == message->messageId; });
    if (at == shown.end())
        return;
    m_table->reloadData();
    QPointer<UserMessageViewController> self(this);
    // The scroll waits kScrollAfterSendDelay; passing this as context ties the delayed call to the
    // screen.
    runOnMainQueueAfter(st::kScrollAfterSendDelay, [self] {
        if (self)
            self->scrollToLastItem();
    }, this);
}

void UserMessageViewController::handleShowKeyboard(double height)
{
    // A negative keyboard height is clamped to 0 before it lifts the dock.
    if (m_dock)
        m_dock->setBottomOffset(int(std::max(0.0, height)));
    scrollToLastItem();
}

void UserMessageViewController::scrollToLastItem()
{
    const int n = m_dataSource.numberOfSections(m_table);
    // Uses the snapshot's count and scrolls the last row to the bottom without animation.
    if (n > 0 && m_table)
        m_table->scrollToRow({n - 1, 0}, ui::ScrollPosition::Bottom, false);
}

void UserMessageViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    // Asks for page 1 while nothing has arrived, else the page after the last one that did.
    fetchPage(viewModel.nextPage());
}

} // namespace lumo
