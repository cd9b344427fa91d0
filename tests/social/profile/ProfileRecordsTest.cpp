// The profile reply and the follow relations it carries: what decodes, what fails the whole
// reply, and how a profile post becomes a wall post.
#include "social/follow/MyFollowingsFollowers.h"
#include "social/profile/Profile.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Wraps the text in a QByteArray and returns json::decode's optional, which is empty when the
// reply fails to decode.
std::optional<Profile> decodeProfile(const char *json) { return json::decode<Profile>(QByteArray(json)); }

TEST(ProfileRecords, EmptyReplyDecodesToAnEmptyProfile)
{
    const auto profile = decodeProfile("{}");
    ASSERT_TRUE(profile);
    // With "{}" every optional field of the profile stays empty.
    EXPECT_FALSE(profile->nicename || profile->user_img || profile->followers_count || profile->posts
                 || profile->followers || profile->following);
    // Without isFollowed the profile counts as not followed.
    EXPECT_FALSE(profile->followed());
}

TEST(ProfileRecords, WhatFailsTheWholeReply)
{
    // `decodes` is whether the whole reply should decode, and `posts` is the number of posts
    // expected, checked only when it does.
    struct Case {
        const char *name;
        const char *json;
        bool decodes;
        size_t posts;
    };
    // A posts object without data fails while a null posts passes. Numbers sent as text fail at
    // any depth, as does a null inside the followers array.
    const Case cases[] = {
        {"posts without data", R"({"posts": {"next_page_url": null}})", false, 0},
        {"posts with empty data", R"({"posts": {"data": []}})", true, 0},
        {"posts null", R"({"posts": null})", true, 0},
        {"two posts", R"({"posts": {"data": [{"s_id": 1}, {"s_id": 2}]}})", true, 2},
        {"count as text", R"({"followers_count": "3"})", false, 0},
        {"follower id as text", R"({"followers": [{"f_user": {"id": "7"}}]})", false, 0},
        {"following summary as array", R"({"following": [{"f_following": []}]})", false, 0},
        {"comment author id as text", R"({"posts": {"data": [{"comments": [{"user": {"id": "1"}}]}]}})", false, 0},
        {"null inside followers", R"({"followers": [null]})", false, 0},
    };
    for (const Case &c : cases) {
        const auto profile = decodeProfile(c.json);
        EXPECT_EQ(profile.has_value(), c.decodes) << c.name;
        if (profile && c.decodes) {
            // An absent posts object counts as zero posts.
            EXPECT_EQ(profile->posts ? profile->posts->data.size() : 0, c.posts) << c.name;
        }
    }
}

TEST(ProfileRecords, FollowStateAndVideoKind)
{
    EXPECT_FALSE(decodeProfile(R"({"isFollowed": 0})")->followed());
    EXPECT_FALSE(decodeProfile(R"({"isFollowed": null})")->followed());
    // Any nonzero isFollowed counts as followed, so 2 does as well as 1, while 0 and null do not.
    EXPECT_TRUE(decodeProfile(R"({"isFollowed": 2})")->followed());

    const auto profile = decodeProfile(R"({"posts": {"data": [{"s_type": "video"}, {"s_type": "Video"}, {}]}})");
    ASSERT_TRUE(profile && profile->posts);
    EXPECT_TRUE(profile->posts->data[0].isVideo());
    // Only the exact lower-case "video" marks a video, and a post without s_type is not one.
    EXPECT_FALSE(profile->posts->data[1].isVideo()) << "the comparison is exact";
    EXPECT_FALSE(profile->posts->data[2].isVideo());
}

TEST(ProfileRecords, ProfilePostBecomesAWallPost)
{
    // The first post fills every field. The second carries only a snake-case time stamp, to show
    // what is left empty.
    const auto profile = decodeProfile(R"({"posts": {"data": [
        {"s_id": 5, "s_type": "image", "s_content": "http://x/p.jpg", "s_body": "Hi", "s_viewed": 3,
         "createdAt": "2024-01-02 03:04:05", "updatedAt": "2024-01-03 03:04:05", "created_at": "ignored",
         "s_liked": 1, "s_comments": 2, "s_likes": 4, "is_mine": 1,
         "user": {"id": 9, "nicename": "layla_h"}, "comments": [{"sc_id": 1}], "likes": []},
        {"created_at": "2024-01-02 03:04:05"}]}})");
    ASSERT_TRUE(profile && profile->posts);
    const SocialWall::SocialWallData full = profile->posts->data[0].toWallPost();
    EXPECT_EQ(full.s_id, 5);
    // The camel-case createdAt and updatedAt fill created_at and updated_at, while the post's own
    // created_at text is not used.
    EXPECT_EQ(full.created_at, "2024-01-02 03:04:05");
    EXPECT_EQ(full.updated_at, "2024-01-03 03:04:05");
    EXPECT_EQ(full.s_likes, 4);
    EXPECT_EQ(full.s_comments, 2);
    EXPECT_EQ(full.is_mine, 1);
    ASSERT_TRUE(full.user);
    EXPECT_EQ(full.user->nicename, "layla_h");
    ASSERT_TRUE(full.comments);
    EXPECT_EQ(full.comments->size(), 1u);

    // Numbers and texts are filled; the author, comments, likes and "is_mine" keep their absence.
    const SocialWall::SocialWallData bare = profile->posts->data[1].toWallPost();
    // Absent numbers become 0 and absent texts become empty strings.
    EXPECT_EQ(bare.s_id, 0);
    EXPECT_EQ(bare.created_at, "") << "a snake-case time stamp is not read in a profile post";
    EXPECT_EQ(bare.s_type, "");
    EXPECT_EQ(bare.s_likes, 0);
    EXPECT_FALSE(bare.is_mine);
    EXPECT_FALSE(bare.user);
    EXPECT_FALSE(bare.comments);
    EXPECT_FALSE(bare.likes);
}

TEST(FollowRecords, RelationsDecodeAbsentFieldsAndEncodeBack)
{
    using Relation = MyFollowingsFollowers::MyFollowingData;
    const auto empty = json::decode<Relation>("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->f_id || empty->f_user_id || empty->f_following_id || empty->f_following || empty->f_user
                 || empty->created_at || empty->updated_at);
    // An empty relation encodes to an empty object. A null f_user encodes the same as no f_user at
    // all.
    EXPECT_TRUE(empty->encode().isEmpty());
    EXPECT_EQ(json::decode<Relation>(R"({"f_user": null})")->encode(), json::decode<Relation>("{}")->encode());
    // The followed user's summary decodes from "{}" with every field empty too.
    const auto summary = json::decode<Relation::Follwing>("{}");
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->id || summary->nicename || summary->gender || summary->profileimg || summary->user_img);

    const QByteArray page = R"({"data": [{"f_id": 1, "f_user_id": 2, "f_following_id": 3,
        "f_following": {"id": 3, "nicename": "karwan", "gender": 1, "profileimg": "a", "user_img": "b"},
        "f_user": {"id": 2, "nicename": "layla_h"}, "created_at": "t", "updated_at": "u"}], "next_page_url": "n"})";
    const auto decoded = json::decode<MyFollowingsFollowers>(page);
    ASSERT_TRUE(decoded && decoded->data);
    const Relation &relation = decoded->data->front();
    // shownUser gives f_user in a followers list and f_following in a following list.
    EXPECT_EQ(relation.shownUser(FollowingFollwersType::followers)->nicename, "layla_h");
    EXPECT_EQ(relation.shownUser(FollowingFollwersType::following)->nicename, "karwan");
    // Decoding and encoding again gives back the same object, key for key.
    EXPECT_EQ(decoded->encode(), json::parse(page).toObject()) << "every key comes back as it was";
}

TEST(FollowRecords, ListTypeRawValues)
{
    // The raw values start with a capital, and the following list's value is plural.
    EXPECT_EQ(rawValue(FollowingFollwersType::following), "Followings");
    EXPECT_EQ(rawValue(FollowingFollwersType::followers), "Followers");
    EXPECT_EQ(followingFollwersTypeFromRawValue(QStringLiteral("Followers")), FollowingFollwersType::followers);
    EXPECT_EQ(followingFollwersTypeFromRawValue(QStringLiteral("Followings")), FollowingFollwersType::following);
    // Reading a raw value matches case, so a lower-case name or an empty string gives no type.
    EXPECT_FALSE(followingFollwersTypeFromRawValue(QStringLiteral("followers")));
    EXPECT_FALSE(followingFollwersTypeFromRawValue(QString()));
}

} // namespace
} // namespace lumo
