/*
 * Checks how json::decode turns the wall's list reply into SocialWall records. A page decodes even
 * without posts, every declared post, user, comment and like field is read, and undeclared keys
 * are skipped. A missing key and a null both leave an optional field empty. One value of the wrong
 * JSON kind anywhere, or a body that is not an object, makes the whole decode return nothing,
 * while values of the right kind are kept as given.
 */
#include "social/wall/SocialWall.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Decodes one reply body; an empty optional means the whole page was refused, not just one post.
std::optional<SocialWall> page(const char *text)
{
    return json::decode<SocialWall>(QByteArray(text));
}

TEST(WallRecords, PageWithoutPostsDecodes)
{
    // A missing data key and an explicit null both leave data absent rather than an empty list, so
    // callers must tell no list from an empty one.
    for (const char *text : {R"({"current_page": 3})", R"({"data": null, "next_page_url": null})"}) {
        auto decoded = page(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_FALSE(decoded->data) << text;
    }
    // An empty array stays a present, empty list, and the paging fields decode beside it.
    auto empty = page(R"({"data": [], "current_page": 2, "next_page_url": "https://x/?page=3"})");
    ASSERT_TRUE(empty && empty->data);
    EXPECT_TRUE(empty->data->empty());
    EXPECT_EQ(empty->current_page, 2);
    EXPECT_EQ(empty->next_page_url, "https://x/?page=3");
}

TEST(WallRecords, PostReadsEveryFieldAndIgnoresUnknownKeys)
{
    // The extra and not_declared keys, one holding a nested value, must be skipped without
    // spoiling the page.
    auto decoded = page(R"({"data": [{
        "s_id": 12, "s_type": "video", "s_content": "https://cdn/v.mp4", "s_body": "Hello", "s_viewed": 40,
        "created_at": "2024-01-01 10:00:00", "updated_at": "2024-01-02 11:00:00", "s_liked": 1,
        "s_comments": 9, "s_likes": 4, "is_mine": 0, "extra": {"nested": [1, 2]},
        "user": {"id": 5, "nicename": "Sara", "profileimg": "p.png", "user_img": "https://cdn/u.png"},
        "comments": [{"sc_id": 1, "sc_body": "Nice", "sc_enable": 1, "created_at": "a", "updated_at": "b",
                      "not_declared": true, "user": {"id": 6}}],
        "likes": [{"sl_id": 3, "created_at": "c", "updated_at": "d", "user": null}]
    }]})");
    ASSERT_TRUE(decoded && decoded->data && decoded->data->size() == 1);
    const auto &post = decoded->data->front();
    EXPECT_EQ(post.s_id, 12);
    EXPECT_EQ(post.s_type, "video");
    EXPECT_EQ(post.s_content, "https://cdn/v.mp4");
    EXPECT_EQ(post.s_body, "Hello");
    EXPECT_EQ(post.s_viewed, 40);
    EXPECT_EQ(post.created_at, "2024-01-01 10:00:00");
    EXPECT_EQ(post.updated_at, "2024-01-02 11:00:00");
    EXPECT_EQ(post.s_liked, 1);
    EXPECT_EQ(post.s_comments, 9);
    EXPECT_EQ(post.s_likes, 4);
    EXPECT_EQ(post.is_mine, 0);
    ASSERT_TRUE(post.user);
    EXPECT_EQ(post.user->id, 5);
    EXPECT_EQ(post.user->nicename, "Sara");
    EXPECT_EQ(post.user->profileimg, "p.png");
    EXPECT_EQ(post.user->user_img, "https://cdn/u.png");
    ASSERT_TRUE(post.comments && post.comments->size() == 1);
    const auto &comment = post.comments->front();
    EXPECT_EQ(comment.sc_id, 1);
    EXPECT_EQ(comment.sc_body, "Nice");
    EXPECT_EQ(comment.sc_enable, 1);
    EXPECT_EQ(comment.created_at, "a");
    EXPECT_EQ(comment.updated_at, "b");
    ASSERT_TRUE(comment.user);
    EXPECT_EQ(comment.user->id, 6);
    // A nested user carrying only an id leaves its other fields absent.
    EXPECT_FALSE(comment.user->nicename);
    ASSERT_TRUE(post.likes && post.likes->size() == 1);
    EXPECT_EQ(post.likes->front().sl_id, 3);
    EXPECT_EQ(post.likes->front().updated_at, "d");
    EXPECT_FALSE(post.likes->front().user);
}

TEST(WallRecords, MissingAndNullGiveTheSameAbsentFields)
{
    // The first post omits every field but s_id, the second sets fields to null; both must come
    // out alike.
    auto bare = page(R"({"data": [{"s_id": 7}, {"s_id": null, "user": null, "comments": null, "s_type": null}]})");
    ASSERT_TRUE(bare && bare->data && bare->data->size() == 2);
    for (const auto &post : *bare->data) {
        EXPECT_FALSE(post.s_type);
        EXPECT_FALSE(post.s_body);
        EXPECT_FALSE(post.s_likes);
        EXPECT_FALSE(post.user);
        EXPECT_FALSE(post.comments);
        EXPECT_FALSE(post.likes);
    }
    EXPECT_EQ(bare->data->at(0).s_id, 7);
    EXPECT_FALSE(bare->data->at(1).s_id);
}

TEST(WallRecords, OneValueOfTheWrongKindSpoilsThePage)
{
    // Each text breaks one rule: a string for a number, an object for a list, a fraction for an
    // integer id, a null post, an array or non-JSON at the top; a bad value deep in a comment's
    // user spoils the page too.
    const char *const spoiled[] = {
        R"({"data": [{"s_id": 1}, {"s_likes": "12"}]})",
        R"({"data": [{"s_id": "1"}]})",
        R"({"data": [{"comments": {"sc_id": 1}}]})",
        R"({"data": [{"comments": [{"user": {"id": "6"}}]}]})",
        R"({"data": [{"likes": [{"sl_id": 1.5}]}]})",
        R"({"data": [{"user": "Sara"}]})",
        R"({"data": [null]})",
        R"({"data": {"s_id": 1}})",
        R"({"current_page": "1"})",
        R"([])",
        R"(not json)",
    };
    for (const char *text : spoiled)
        EXPECT_FALSE(page(text)) << text;
}

TEST(WallRecords, NothingIsValidatedBeyondItsKind)
{
    // Negative counts, an empty body and a free-form date are of the right kind, so they pass
    // through unchanged.
    auto odd = page(R"({"data": [{"s_id": -3, "s_likes": -8, "s_body": "", "updated_at": "yesterday"}]})");
    ASSERT_TRUE(odd && odd->data);
    EXPECT_EQ(odd->data->front().s_likes, -8);
    EXPECT_EQ(odd->data->front().s_id, -3);
    EXPECT_EQ(odd->data->front().updated_at, "yesterday");
}

} // namespace
} // namespace lumo
