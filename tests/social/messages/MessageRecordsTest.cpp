// The conversation-list and message-thread replies: sample pages, absent and null fields, and
// the wrong types that fail a whole page.
#include "social/messages/MessageRecords.h"

#include "support/Fixture.h"

#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(MessageRecordsTest, ARoomsPageDecodesInTheServersOrderWithTextsAsSent)
{
    json::DecodeError error;
    // On failure, error says where decoding stopped, and the assertion prints it.
    const auto page = json::decode<SocialMessageRooms>(test::fixture("social/messages/fixtures/rooms.json"), &error);
    ASSERT_TRUE(page) << error.toString().toStdString();
    EXPECT_EQ(page->current_page, 1);
    ASSERT_TRUE(page->data);
    ASSERT_EQ(page->data->size(), 3u);
    const auto &first = page->data->at(0);
    EXPECT_EQ(first.message_from, 2);
    EXPECT_EQ(first.nicename, QStringLiteral("Layla"));
    EXPECT_EQ(first.message_seen, 1);
    EXPECT_EQ(first.max_created_at, QStringLiteral("2026-12-10 09:59:00"));
    // A date without a time is held as sent; a null is absent.
    EXPECT_EQ(page->data->at(1).max_created_at, QStringLiteral("2026-12-09"));
    EXPECT_FALSE(page->data->at(1).message_seen_date);
    // A room with no message_from leaves that field empty rather than failing the page.
    EXPECT_FALSE(page->data->at(2).message_from);
    EXPECT_TRUE(page->next_page_url);
}

TEST(MessageRecordsTest, ARoomsPageEncodesBackToTheSameKeysLeavingAbsentFieldsOut)
{
    const QByteArray bytes = test::fixture("social/messages/fixtures/rooms.json");
    // The page's encoding must equal the fixture with only the null seen date removed.
    const auto page = json::decode<SocialMessageRooms>(bytes);
    ASSERT_TRUE(page);
    QJsonObject expected = QJsonDocument::fromJson(bytes).object();
    // The null seen date is the one field that does not come back.
    QJsonArray rooms = expected.value("data").toArray();
    // Only the second room loses its field, and the array is written back into expected.
    QJsonObject second = rooms.at(1).toObject();
    second.remove("message_seen_date");
    rooms.replace(1, second);
    expected.insert("data", rooms);
    EXPECT_EQ(page->toJson(), expected);
    // A default-constructed page encodes to an empty object, because absent fields are left out
    // rather than written as null.
    EXPECT_EQ(SocialMessageRooms{}.toJson(), QJsonObject{});
}

TEST(MessageRecordsTest, AThreadPageKeepsTheSenderAndIgnoresUnknownKeys)
{
    json::DecodeError error;
    const auto page = json::decode<SocialMessageRoom>(test::fixture("social/messages/fixtures/thread.json"), &error);
    ASSERT_TRUE(page) << error.toString().toStdString();
    // The thread's sender and receiver decode as nested records.
    ASSERT_EQ(page->data->size(), 3u);
    const auto &newest = page->data->at(0);
    EXPECT_EQ(newest.id, 12);
    ASSERT_TRUE(newest.from);
    EXPECT_EQ(newest.from->id, 2);
    EXPECT_EQ(newest.from->nicename, QStringLiteral("Layla"));
    ASSERT_TRUE(newest.to);
    EXPECT_EQ(newest.to->nicename, QStringLiteral("Aram"));
    // The third message has no sender, and a page without next_page_url has none.
    EXPECT_FALSE(page->data->at(2).from);
    EXPECT_FALSE(page->next_page_url);
}

// One reply shape: a name for the test instance, the JSON text, which page type to decode it as,
// whether it should decode and, for a failure, the path reported.
struct ShapeCase {
    const char *name;
    const char *json;
    bool rooms;        // decode as a rooms page, else as a thread page
    bool decodes;
    const char *faultPath; // where a failing page fails
};

class MessageReplyShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MessageReplyShapes, DecodeOrFailAsAWhole)
{
    const ShapeCase &c = GetParam();
    json::DecodeError error;
    // has_value is read on either page type, so one flag covers both decoders.
    const bool decoded = c.rooms ? json::decode<SocialMessageRooms>(c.json, &error).has_value()
                                 : json::decode<SocialMessageRoom>(c.json, &error).has_value();
    EXPECT_EQ(decoded, c.decodes) << error.toString().toStdString();
    if (!c.decodes) {
        // For a failure, the reported path must name the first field whose type is wrong.
        EXPECT_EQ(error.path, QString::fromLatin1(c.faultPath));
    }
}

// A missing or empty data array decodes, and a null sender is accepted. A text where a number is
// expected, or an object where data should be an array, fails the whole page at an indexed path
// such as data[1].message_seen. Non-JSON fails with an empty path. The lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    All, MessageReplyShapes,
    ::testing::Values(
        ShapeCase{"EmptyRooms", R"({"current_page":1,"data":[],"next_page_url":null})", true, true, ""},
        ShapeCase{"RoomsWithoutData", "{}", true, true, ""},
        ShapeCase{"SeenAsText", R"({"data":[{"message_from":2},{"message_seen":"1"}]})", true, false,
                  "data[1].message_seen"},
        ShapeCase{"RoomPartnerAsText", R"({"data":[{"message_from":"2"}]})", true, false, "data[0].message_from"},
        ShapeCase{"RoomsDataAsObject", R"({"data":{}})", true, false, "data"},
        ShapeCase{"EmptyThread", R"({"current_page":1,"data":[],"next_page_url":null})", false, true, ""},
        ShapeCase{"ThreadWithoutData", "{}", false, true, ""},
        ShapeCase{"NullSenderAndNoTime", R"({"data":[{"id":1,"from":null}]})", false, true, ""},
        ShapeCase{"MessageIdAsText", R"({"data":[{"id":"12"}]})", false, false, "data[0].id"},
        ShapeCase{"SenderIdAsText", R"({"data":[{"id":1,"from":{"id":"2"}}]})", false, false, "data[0].from.id"},
        ShapeCase{"ReceiverIdAsText", R"({"data":[{"id":1,"to":{"id":"2"}}]})", false, false, "data[0].to.id"},
        ShapeCase{"BodyAsNumber", R"({"data":[{"message_body":5}]})", false, false, "data[0].message_body"},
        ShapeCase{"NotJson", "<html>", false, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo
