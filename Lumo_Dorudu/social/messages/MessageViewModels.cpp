#include "social/messages/MessageViewModels.h"

#include "core/json/ServerDate.h"
#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <unordered_set>

namespace lumo {

namespace {

/// How much earlier than the local copy the server may date a sent message and still be taken
/// for it (the two clocks differ, and the server stamps on arrival).
constexpr qint64 kSentCopyClockSlack = 120;

QString viewerId()
{
    return QString::number(UserManager::shared().id());
}

} // namespace

void SocialMessageListViewModel::fetchRooms()
{
    if (!m_loading)
        request(pageNUmber);
}

void SocialMessageListViewModel::fetchNextRooms()
{
    if (!m_firstPageArrived || !m_hasMorePages || m_loading)
        return;
    request(pageNUmber + 1);
}

void SocialMessageListViewModel::request(qint64 page)
{
    m_loading = true;
    // A reply that arrives after this view model is gone (its screen closed) is dropped.
    std::weak_ptr<char> alive = m_alive;
    NetworkEngine::request<SocialMessageRooms>(LumoDoruduEndpoint::myMessages{page},
                                               [this, alive, page](Result<SocialMessageRooms> reply) {
                                                   if (alive.lock())
                                                       handleRoomsReply(reply, page);
                                               });
}

void SocialMessageListViewModel::handleRoomsReply(const Result<SocialMessageRooms> &reply, qint64 page)
{
    m_loading = false;
    if (!reply) {
        if (completion)
            completion(reply.error());
        return;
    }
    const SocialMessageRooms &received = reply.value();
    // A page asked for again from the first starts the list afresh.
    if (page <= 1)
        messages.clear();
    std::unordered_set<qint64> listed;
    for (const SocialMessageRooms::Message &room : messages)
        listed.insert(room.message_from.value_or(0));
    for (const SocialMessageRooms::Message &room : received.data.value_or(std::vector<SocialMessageRooms::Message>{})) {
        const qint64 partner = room.message_from.value_or(0);
        if (partner != 0 && !listed.insert(partner).second)
            continue;
        messages.push_back(room);
    }
    socialMessageRooms = received;
    pageNUmber = page;
    m_firstPageArrived = true;
    m_hasMorePages = received.next_page_url.has_value() && received.data && !received.data->empty();
    if (completion)
        completion(std::nullopt);
}

MessageSocial::MessageSocial(const SocialMessageRoom::MessageContent &messageContent, const QDateTime &now)
{
    const auto &from = messageContent.from;
    userProfileImage = from ? from->profileimg.value_or(QString()) : QString();
    sender.senderId = QString::number(from ? from->id.value_or(0) : 0);
    sender.displayName = from ? from->nicename.value_or(QString()) : QString();
    messageId = QString::number(messageContent.id.value_or(0));
    sentDate = serverDate(messageContent.created_at, now);
    kind.text = messageContent.message_body.value_or(QString());
}

bool MessageSocial::isFromViewer() const
{
    return sender.senderId == viewerId();
}

std::vector<MessageSocial> UserMessageViewModel::chatMessages() const
{
    std::vector<MessageSocial> out;
    out.reserve(m_history.size() + newMessagesAdded.size());
    out.insert(out.end(), m_history.begin(), m_history.end());
    out.insert(out.end(), newMessagesAdded.rbegin(), newMessagesAdded.rend());
    return out;
}

std::optional<NetworkError> UserMessageViewModel::handleFetchedMessages(const Result<SocialMessageRoom> &reply,
                                                                         qint64 page, const QDateTime &now)
{
    if (!reply)
        return reply.error();
    const SocialMessageRoom &received = reply.value();
    // Messages sent meanwhile push the server's pages along, so a later page can repeat some of
    // the messages already held.
    std::unordered_set<qint64> held;
    for (const auto &m : messages)
        if (m.id)
            held.insert(*m.id);
    std::vector<MessageSocial> arrived; // newest first, as the reply lists them
    for (const auto &m : received.data.value_or(std::vector<SocialMessageRoom::MessageContent>{})) {
        if (m.id.value_or(0) > 0 && !held.insert(*m.id).second)
            continue;
        messages.push_back(m);
        arrived.emplace_back(m, now);
    }
    dropSentCopies(arrived);
    // The page is older than everything held: it goes in front, oldest first.
    m_history.insert(m_history.begin(), arrived.rbegin(), arrived.rend());
    pageNumber = page;
    m_firstPageArrived = true;
    m_hasMorePages = received.next_page_url.has_value() && received.data && !received.data->empty();
    return std::nullopt;
}

void UserMessageViewModel::dropSentCopies(const std::vector<MessageSocial> &arrived)
{
    const QString own = viewerId();
    for (const MessageSocial &copy : arrived) {
        if (copy.sender.senderId != own)
            continue;
        // The oldest local message with that text is the one the server had time to record.
        for (auto it = newMessagesAdded.rbegin(); it != newMessagesAdded.rend(); ++it) {
            if (it->kind.text == copy.kind.text && it->sentDate.secsTo(copy.sentDate) >= -kSentCopyClockSlack) {
                newMessagesAdded.erase(std::next(it).base());
                break;
            }
        }
    }
}

std::pair<std::optional<MessageSocial>, std::optional<ActionError>>
UserMessageViewModel::handleSentMessage(const Result<ResponseModel> &reply, const QString &text, const QDateTime &now)
{
    if (std::optional<ActionError> error = actionError(reply))
        return {std::nullopt, std::move(error)};
    MessageSocial sent;
    sent.userProfileImage = UserManager::shared().userImageProfile();
    sent.sender = SenderSocial{viewerId(), UserManager::shared().userNicName()};
    sent.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    sent.sentDate = now;
    sent.kind.text = text;
    newMessagesAdded.insert(newMessagesAdded.begin(), sent);
    return {sent, std::nullopt};
}

} // namespace lumo
