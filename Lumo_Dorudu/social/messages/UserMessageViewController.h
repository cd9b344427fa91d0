#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/SendGuard.h"
#include "social/messages/ChatMessageCell.h"
#include "social/messages/MessageViewModels.h"

#include <QtCore/QPointer>

#include <memory>

namespace lumo {

namespace ui {
class BottomDock;
class InputBar;
} // namespace ui

/// One section per message, oldest at the top.
class ChatDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    const UserMessageViewModel *viewModel = nullptr;

    int numberOfSections(ui::TableView *) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;

    /// The display list, refreshed after every change of the view model.
    void refresh();
    const std::vector<MessageSocial> &shown() const { return m_shown; }

private:
    std::vector<MessageSocial> m_shown;
};

/// The one-to-one chat: the conversation with the newest message at the bottom, older pages
/// brought by pulling down at the top, and the input bar docked under it. A message is sent from
/// the bar; the bar keeps the text until the service took it.
class UserMessageViewController : public ParentViewController, public IllustrationProtocol {
    Q_OBJECT

public:
    using UserForChat = lumo::UserForChat;

    UserMessageViewController(UserForChat userForChat, UserMessageViewModel viewModel, QObject *parent = nullptr);
    ~UserMessageViewController() override;

    UserForChat userForChat;
    /// The viewer, as the sender of the messages written here.
    SenderSocial sender;
    UserMessageViewModel viewModel;

    ui::TableView *messagesCollectionView() const { return m_table; }
    ui::InputBar *messageInputBar() const { return m_inputBar; }
    const ChatDataSource &dataSource() const { return m_dataSource; }
    bool isSending() const { return m_sending.isSending(); }
    bool isFetching() const { return m_fetching; }

    void didPressSendButton(const QString &text);
    /// Shows a message just sent as the newest, and scrolls to it shortly after.
    void insertSentMessage(const std::optional<MessageSocial> &message);
    /// Asks for the page before the oldest one shown.
    void fetchOlderMessages();
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupChat();
    void layoutTable();
    void fetchPage(qint64 page);
    void handleFetchResult(std::optional<NetworkError> error, qint64 page);
    void handleSendResult(const std::optional<MessageSocial> &message, const std::optional<ActionError> &error);
    void handleShowKeyboard(double height);
    void scrollToLastItem();

    QPointer<ui::TableView> m_table;
    ChatDataSource m_dataSource;
    ui::InputBar *m_inputBar = nullptr;
    ui::BottomDock *m_dock = nullptr;
    SendGuard m_sending;
    bool m_fetching = false;
};

} // namespace lumo
