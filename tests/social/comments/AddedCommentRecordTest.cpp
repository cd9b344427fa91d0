// The reply to adding a comment, and the wall comment made from it.
#include "social/comments/SocialAddCommentModel.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Each case decodes one reply body and checks two things: whether decoding succeeds at all and,
// only when it does, whether the comment is present. Going by the cases, a missing or null comment
// and unknown keys still decode. A wrongly typed field, such as an id written as text or a user
// written as a string, fails the whole reply rather than just dropping the comment, and so does a
// top-level array.
TEST(AddedCommentRecordTest, RepliesDecodeAsTheServerMayWriteThem)
{
    struct Case {
        const char *name;
        const char *json;
        bool decodes;
        bool hasComment;
    };
    const Case cases[] = {
        {"an empty object", "{}", true, false},
        {"a null comment", R"({"code":"done","comment":null})", true, false},
        {"keys the record does not know", R"({"extra":[1],"comment":{"sc_id":4,"other":"x"}})", true, true},
        {"an id written as text", R"({"comment":{"sc_id":"4"}})", false, false},
        {"a user that is not an object", R"({"comment":{"user":"ali"}})", false, false},
        {"not an object at all", "[]", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = json::decode<SocialAddCommentModel>(QByteArray(c.json));
        // ASSERT ends this case before `reply` is dereferenced when decoding succeeds or fails
        // against the expectation.
        ASSERT_EQ(reply.has_value(), c.decodes);
        if (reply) {
            EXPECT_EQ(reply->comment.has_value(), c.hasComment);
        }
    }
}

TEST(AddedCommentRecordTest, TheWallCommentTakesTheReplysFieldsAndDefaultsTheMissingOnes)
{
    // The "error" code does not stop wallComment from using the comment it carries; here the wall
    // comment is built from the comment's fields alone.
    const auto full = json::decode<SocialAddCommentModel>(QByteArray(R"({"code":"error","comment":{
        "sc_id":31,"sc_user_id":2,"sc_social_id":9,"sc_body":"Nice + true","created_at":"2024-01-02 03:04:05",
        "updated_at":"2024-01-03 03:04:05","user":{"id":2,"nicename":"Sara","user_img":"http://x/p.jpg"}}})"));
    ASSERT_TRUE(full.has_value());
    const auto comment = full->wallComment();
    EXPECT_EQ(comment.sc_id, 31);
    EXPECT_EQ(comment.sc_body, QStringLiteral("Nice + true"));
    // The reply carries no sc_enable, so the wall comment leaves it empty rather than choosing a
    // value.
    EXPECT_FALSE(comment.sc_enable.has_value());
    EXPECT_EQ(comment.created_at, QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_EQ(comment.updated_at, QStringLiteral("2024-01-03 03:04:05"));
    ASSERT_TRUE(comment.user.has_value());
    EXPECT_EQ(comment.user->id, 2);
    EXPECT_EQ(comment.user->nicename, QStringLiteral("Sara"));
    // The reply's user carries only user_img, and profileimg stays empty: the two picture fields
    // are not filled from each other.
    EXPECT_EQ(comment.user->profileimg, QString());
    EXPECT_EQ(comment.user->user_img, QStringLiteral("http://x/p.jpg"));

    // "{}" decodes, as the first test shows, so dereferencing here is sound. Every missing field
    // falls back to zero or an empty string, while the user is filled with a default commenter
    // rather than left empty.
    const auto empty = json::decode<SocialAddCommentModel>(QByteArray("{}"))->wallComment();
    EXPECT_EQ(empty.sc_id, 0);
    EXPECT_EQ(empty.sc_body, QString());
    EXPECT_EQ(empty.created_at, QString());
    EXPECT_EQ(empty.updated_at, QString());
    ASSERT_TRUE(empty.user.has_value()) << "a commenter is always present";
    EXPECT_EQ(empty.user->id, 0);
    EXPECT_EQ(empty.user->nicename, QString());
}

} // namespace
} // namespace lumo
