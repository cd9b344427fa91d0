// The chat's and the room list's view models without screens: conversion, display order,
// paging, sending, and the message sent before the first page arrives.
#include "social/messages/MessageViewModels.h"

#include "core/support/ScopedDefaults.h"
#include "support/Fixture.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using Content = SocialMessageRoom::MessageContent;

// Builds one fetched message in the service's shape. The sender's picture address and name are
// both derived from its id, so messages from different senders can be told apart in assertions.
Content message(qint64 id, qint64 from, const QString &body, const QString &createdAt)
{
    Content m;
    m.id = id;
    m.from = Content::From{from, QStringLiteral("http://127.0.0.1:1/p%1.jpg").arg(from), QStringLiteral("user%1").arg(from)};
    m.message_body = body;
    m.created_at = createdAt;
    return m;
}

// Wraps messages as one page, listed newest first as the service sends them. Any non-empty
// next_page_url marks that more pages exist; these tests never follow the value "next".
Result<SocialMessageRoom> pageOf(std::vector<Content> newestFirst, bool more)
{
    SocialMessageRoom page;
    page.data = std::move(newestFirst);
    if (more)
        page.next_page_url = QStringLiteral("next");
    return Result<SocialMessageRoom>::success(page);
}

// Collects the bodies in the order the chat shows them, oldest first, so a whole ordering can be
// compared in one assertion.
QStringList texts(const UserMessageViewModel &vm)
{
    QStringList out;
    for (const MessageSocial &m : vm.chatMessages())
        out << m.kind.text;
    return out;
}

class UserMessageViewModelTest : public ::testing::Test {
protected:
    // Each test starts signed in as user 1. The stored id decides which messages count as the
    // viewer's, and the name and picture are stamped on each message the viewer sends.
    void SetUp() override
    {
        defaults.store().setValue(QStringLiteral("id"), 1);
        defaults.store().setValue(QStringLiteral("userNicName"), QStringLiteral("Aram"));
        defaults.store().setValue(QStringLiteral("userImageProfile"), QStringLiteral("http://127.0.0.1:1/me.jpg"));
    }

    // A decoded default reply, standing for a send the service accepted.
    const Result<ResponseModel> sent = Result<ResponseModel>::success(ResponseModel{});
    // A fixed clock passed into every conversion, so a message whose time can't be read is dated
    // to a known moment.
    const QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(18, 0));
    test::ScopedDefaults defaults;
};

TEST_F(UserMessageViewModelTest, AFetchedMessageIsConvertedWithItsDefaults)
{
    // The fixture's first three messages are a complete one from user 2, one from the viewer, and
    // one with no sender and a time in another form.
    const auto page = json::decode<SocialMessageRoom>(test::fixture("social/messages/fixtures/thread.json"));
    ASSERT_TRUE(page);
    const MessageSocial full(page->data->at(0), now);
    EXPECT_EQ(full.messageId, QStringLiteral("12"));
    EXPECT_EQ(full.sender, (SenderSocial{QStringLiteral("2"), QStringLiteral("Layla")}));
    EXPECT_EQ(full.userProfileImage, QStringLiteral("http://127.0.0.1:1/people/person-2.jpg"));
    EXPECT_EQ(full.sentDate, QDateTime(QDate(2026, 12, 10), QTime(9, 59)));
    EXPECT_EQ(full.kind.text, QStringLiteral("No spoilers then"));
    EXPECT_FALSE(full.isFromViewer());
    EXPECT_TRUE(MessageSocial(page->data->at(1), now).isFromViewer());

    // No sender and a time in another form: user "0" without name or picture, dated now.
    const MessageSocial bare(page->data->at(2), now);
    EXPECT_EQ(bare.sender, (SenderSocial{QStringLiteral("0"), QString()}));
    EXPECT_TRUE(bare.userProfileImage.isEmpty());
    EXPECT_EQ(bare.sentDate, now);
    EXPECT_FALSE(bare.isFromViewer());
    // isFromViewer reads the stored id on each call. Setting the id to 0 therefore makes the
    // senderless message, whose sender fell back to "0", count as the viewer's.
    defaults.store().setValue(QStringLiteral("id"), 0);
    EXPECT_TRUE(bare.isFromViewer()); // judged against the id stored at that moment

    // A default Content still converts: id 0 becomes "0" and the text is empty.
    const MessageSocial empty(Content{}, now);
    EXPECT_EQ(empty.messageId, QStringLiteral("0"));
    EXPECT_TRUE(empty.kind.text.isEmpty());
}

TEST_F(UserMessageViewModelTest, TheNewestIsAtTheBottomAndOlderPagesGoOnTop)
{
    UserMessageViewModel vm;
    EXPECT_EQ(vm.nextPage(), 1);
    // A null result from handleFetchedMessages means success. Page 1 lists d before c, newest
    // first, and the chat reverses that to c, d so the newest is at the bottom.
    ASSERT_FALSE(vm.handleFetchedMessages(pageOf({message(4, 2, "d", "2026-12-10 10:04:00"),
                                                  message(3, 1, "c", "2026-12-10 10:03:00")},
                                                 true),
                                          1, now));
    EXPECT_EQ(texts(vm), (QStringList{"c", "d"}));
    EXPECT_TRUE(vm.hasMorePages());
    EXPECT_EQ(vm.nextPage(), 2);

    // A failed page changes nothing and is asked for again.
    EXPECT_EQ(vm.handleFetchedMessages(Result<SocialMessageRoom>::failure(NetworkError::unknownError), 2, now),
              NetworkError::unknownError);
    EXPECT_EQ(vm.nextPage(), 2);
    EXPECT_EQ(vm.count(), 2);

    // Page 2 repeats message 3 (a message arrived meanwhile and moved the pages along).
    ASSERT_FALSE(vm.handleFetchedMessages(pageOf({message(3, 1, "c", "2026-12-10 10:03:00"),
                                                  message(2, 2, "b", "2026-12-10 10:02:00"),
                                                  message(1, 1, "a", "2026-12-10 10:01:00")},
                                                 false),
                                          2, now));
    EXPECT_EQ(texts(vm), (QStringList{"a", "b", "c", "d"}));
    // The stored messages are deduplicated as well, not only the displayed list; pageNumber
    // records the last page that arrived.
    EXPECT_EQ(vm.messages.size(), 4u);
    EXPECT_EQ(vm.pageNumber, 2);
    EXPECT_FALSE(vm.hasMorePages());
}

TEST_F(UserMessageViewModelTest, ASentMessageIsTheViewersNewestWithAnIdOfItsOwn)
{
    UserMessageViewModel vm;
    // Messages with id 0 are not matched against one another, so both x and y stay.
    ASSERT_FALSE(vm.handleFetchedMessages(pageOf({message(0, 2, "x", ""), message(0, 2, "y", "")}, false), 1, now));
    EXPECT_EQ(vm.count(), 2) << "messages without an id are all kept";

    // The result is a pair of the added message, on success, and an error.
    const auto [added, error] = vm.handleSentMessage(sent, QStringLiteral("hello"), now);
    ASSERT_FALSE(error);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->sender, (SenderSocial{QStringLiteral("1"), QStringLiteral("Aram")}));
    EXPECT_EQ(added->userProfileImage, QStringLiteral("http://127.0.0.1:1/me.jpg"));
    // A sent message has no server id yet. It gets a fresh upper-case UUID string, which can't
    // collide with the numeric ids of fetched messages.
    EXPECT_FALSE(QUuid::fromString(added->messageId).isNull());
    EXPECT_EQ(added->messageId, added->messageId.toUpper());
    EXPECT_TRUE(added->isFromViewer());
    const auto shown = vm.chatMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().messageId, added->messageId);

    // A transport failure adds nothing and gives an ActionError carrying that network error and no
    // text.
    const auto [none, failure] =
        vm.handleSentMessage(Result<ResponseModel>::failure(NetworkError::faieldDecode), QStringLiteral("lost?"), now);
    EXPECT_FALSE(none);
    EXPECT_EQ(failure, (ActionError{NetworkError::faieldDecode, {}}));
    EXPECT_EQ(vm.count(), 3);

    // A reply that decoded but says the service refused: nothing was sent either.
    ResponseModel refusal;
    refusal.code = QStringLiteral("error");
    refusal.message = QStringLiteral("Not today");
    const auto [refused, why] =
        vm.handleSentMessage(Result<ResponseModel>::success(refusal), QStringLiteral("refused?"), now);
    EXPECT_FALSE(refused);
    ASSERT_TRUE(why);
    EXPECT_EQ(why->text(), QStringLiteral("Not today"));
    EXPECT_EQ(vm.count(), 3);
}

TEST_F(UserMessageViewModelTest, AMessageSentBeforeTheFirstPageKeepsTheHistoryAndShowsOnce)
{
    UserMessageViewModel vm;
    const QDateTime sentAt(QDate(2026, 12, 10), QTime(10, 5));
    // Both sends succeed before any page has arrived; .first is the message each one added.
    ASSERT_TRUE(vm.handleSentMessage(sent, QStringLiteral("ok"), sentAt).first);
    ASSERT_TRUE(vm.handleSentMessage(sent, QStringLiteral("see you"), sentAt.addSecs(1)).first);
    // The server recorded "ok" before it answered the page; "see you" came after. An older "ok"
    // of the history is not taken for the new one.
    ASSERT_FALSE(vm.handleFetchedMessages(pageOf({message(9, 1, "ok", "2026-12-10 10:05:00"),
                                                  message(8, 2, "ready?", "2026-12-10 10:04:00"),
                                                  message(7, 1, "ok", "2026-12-09 10:00:00")},
                                                 false),
                                          1, now));
    EXPECT_EQ(texts(vm), (QStringList{"ok", "ready?", "ok", "see you"}));
    EXPECT_EQ(vm.chatMessages().at(2).messageId, QStringLiteral("9"));
}

TEST(SocialMessageListViewModelTest, RoomsAppendInOrderAndOnlyAnArrivedPageMovesOn)
{
    SocialMessageListViewModel vm;
    std::vector<std::optional<NetworkError>> calls;
    // Every rooms reply calls completion once, with its error or nullopt, in the order the replies
    // came.
    vm.completion = [&](std::optional<NetworkError> e) { calls.push_back(e); };

    const auto first = json::decode<SocialMessageRooms>(test::fixture("social/messages/fixtures/rooms.json"));
    ASSERT_TRUE(first);
    // The fixture holds three rooms and a next-page link.
    vm.handleRoomsReply(Result<SocialMessageRooms>::success(*first), 1);
    ASSERT_EQ(vm.messages.size(), 3u);
    EXPECT_TRUE(vm.hasMorePages());
    vm.handleRoomsReply(Result<SocialMessageRooms>::failure(NetworkError::faieldDecode), 2);
    EXPECT_EQ(vm.pageNUmber, 1);
    // An empty page 2 still counts as arrived: pageNUmber moves to 2, and with no next link there
    // are no more pages.
    vm.handleRoomsReply(Result<SocialMessageRooms>::success(SocialMessageRooms{}), 2);
    EXPECT_EQ(vm.messages.size(), 3u);
    EXPECT_EQ(vm.pageNUmber, 2);
    EXPECT_FALSE(vm.hasMorePages());
    EXPECT_EQ(calls, (std::vector<std::optional<NetworkError>>{std::nullopt, NetworkError::faieldDecode, std::nullopt}));

    // What a row shows and a tap opens; absent fields are empty and user 0.
    const SocialMessageViewModel row{vm.messages[1]};
    // dateText keeps only the day part of the room's timestamp.
    EXPECT_EQ(row.dateText(), QStringLiteral("2026-12-09"));
    EXPECT_EQ(row.chatPartnerId(), 3);
    // The third fixture room has no fields, so the row falls back to partner 0, the name "Nobody",
    // and an empty picture and date.
    const SocialMessageViewModel bare{vm.messages[2]};
    EXPECT_EQ(bare.chatPartnerId(), 0);
    EXPECT_EQ(bare.name(), QStringLiteral("Nobody"));
    EXPECT_TRUE(bare.imageAddress().isEmpty());
    EXPECT_TRUE(bare.dateText().isEmpty());
}

} // namespace
} // namespace lumo
