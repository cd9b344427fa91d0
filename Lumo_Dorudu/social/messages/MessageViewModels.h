#pragma once

#include "core/network/ActionReply.h"
#include "core/network/NetworkError.h"
#include "core/network/ResponseModel.h"
#include "core/network/Result.h"
#include "social/messages/MessageRecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumo {

/// One room of the conversation list as a row shows it and a tap opens it.
struct SocialMessageViewModel {
    SocialMessageRooms::Message message;

    QString imageAddress() const { return message.profileimg.value_or(QString()); }
    QString name() const { return message.nicename.value_or(QString()); }
    QString latestMessage() const { return message.message_body.value_or(QString()); }
    /// "max_created_at" exactly as sent.
    QString dateText() const { return message.max_created_at.value_or(QString()); }
    qint64 chatPartnerId() const { return message.message_from.value_or(0); }
};

/// The viewer's rooms, page by page in the server's order, each room (by its partner) listed once:
/// a room that moves to the top, or a new one, pushes the later pages on, so a page may bring
/// again a room already listed.
class SocialMessageListViewModel {
public:
    SocialMessageListViewModel() = default;
    SocialMessageListViewModel(const SocialMessageListViewModel &) = delete;
    SocialMessageListViewModel &operator=(const SocialMessageListViewModel &) = delete;

    /// The last page that arrived; the first request asks for this one.
    qint64 pageNUmber = 1;
    /// Called once a reply was handled: no error for success.
    std::function<void(std::optional<NetworkError>)> completion;
    std::vector<SocialMessageRooms::Message> messages;
    std::optional<SocialMessageRooms> socialMessageRooms;

    /// Asks for the first page (again after a failure), unless a request is out.
    void fetchRooms();
    /// Asks for the page after the last one that arrived, when the server announced one and no
    /// request is out.
    void fetchNextRooms();
    /// Takes the reply to the request for `page`. Only a page that arrived moves `pageNUmber`, so a
    /// failed page is asked for again.
    void handleRoomsReply(const Result<SocialMessageRooms> &reply, qint64 page = 1);

    bool hasMorePages() const { return m_hasMorePages; }
    bool isLoading() const { return m_loading; }

private:
    void request(qint64 page);

    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
    bool m_firstPageArrived = false;
    bool m_hasMorePages = false;
    bool m_loading = false;
};

/// The partner of a chat: whom messages go to, and the screen's title.
struct UserForChat {
    qint64 userId = 0;
    QString userName;
};

/// A participant of a chat.
struct SenderSocial {
    /// The user id in decimal.
    QString senderId;
    QString displayName;
    bool operator==(const SenderSocial &) const = default;
};

/// What a bubble carries; chat messages are plain text.
struct MessageKind {
    QString text;
    bool operator==(const MessageKind &) const = default;
};

/// One message as the chat shows it.
struct MessageSocial {
    QString userProfileImage;
    SenderSocial sender;
    /// The server id in decimal for a fetched message, an upper-case UUID for one sent from here.
    QString messageId;
    QDateTime sentDate;
    MessageKind kind;

    MessageSocial() = default;
    /// Converts a fetched message: absent fields give "", id 0 and, for a missing or unreadable
    /// time, `now`.
    explicit MessageSocial(const SocialMessageRoom::MessageContent &messageContent,
                           const QDateTime &now = QDateTime::currentDateTime());

    /// Whether the viewer wrote it, judged by the stored user id read now.
    bool isFromViewer() const;
};

/// The conversation with one partner: the pages fetched (newest first, older pages after) and the
/// messages sent from the screen, kept apart and composed for display, so a message sent before
/// the first page arrives never hides the history.
class UserMessageViewModel {
public:
    qint64 messageFromId = 0;
    /// The last page that arrived; the first request asks for this one.
    qint64 pageNumber = 1;
    /// Fetched messages in reply order, pages appended one after the other.
    std::vector<SocialMessageRoom::MessageContent> messages;
    /// Messages sent from the screen, newest first.
    std::vector<MessageSocial> newMessagesAdded;

    /// The display list, oldest first: the fetched history, then what was sent from here.
    std::vector<MessageSocial> chatMessages() const;
    int count() const { return int(m_history.size() + newMessagesAdded.size()); }

    /// Takes the reply to the request for `page`. A failed page changes nothing and is asked for
    /// again; messages already held (same server id) are not added twice, and a sent message
    /// whose server copy arrives is shown once, as the server's.
    std::optional<NetworkError> handleFetchedMessages(const Result<SocialMessageRoom> &reply, qint64 page,
                                                      const QDateTime &now = QDateTime::currentDateTime());
    /// Takes the reply to sending `text`: once the service took it the new message (the viewer's,
    /// sent now, with a new id) becomes the newest; a failure or a refusal (a reply whose "code"
    /// holds "error") adds nothing.
    std::pair<std::optional<MessageSocial>, std::optional<ActionError>>
    handleSentMessage(const Result<ResponseModel> &reply, const QString &text,
                      const QDateTime &now = QDateTime::currentDateTime());

    bool firstPageArrived() const { return m_firstPageArrived; }
    /// Whether an older page may exist (the last page that arrived named a next one).
    bool hasMorePages() const { return m_hasMorePages; }
    /// The page an older-messages request asks for.
    qint64 nextPage() const { return m_firstPageArrived ? pageNumber + 1 : pageNumber; }

private:
    void dropSentCopies(const std::vector<MessageSocial> &arrived);

    /// The fetched messages converted once, oldest first.
    std::vector<MessageSocial> m_history;
    bool m_firstPageArrived = false;
    bool m_hasMorePages = false;
};

} // namespace lumo
