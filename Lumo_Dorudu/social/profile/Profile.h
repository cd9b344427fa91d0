#pragma once

#include "core/json/JsonDecode.h"
#include "social/follow/MyFollowingsFollowers.h"
#include "social/wall/SocialWall.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of a user's social profile ("social/profile"): name, picture, counters, whether the
/// viewer follows the user, a page of the user's posts and the follow relations. Every field is
/// optional except "data" inside "posts"; a value of the wrong JSON type fails the whole reply.
struct Profile {
    /// One post of the profile: the wall's post record, except that the two time stamps are
    /// named in camel case ("createdAt", "updatedAt").
    struct Data {
        std::optional<qint64> s_id;
        std::optional<QString> s_content;
        /// Exactly "video" marks a video post; anything else shows as a picture.
        std::optional<QString> s_type;
        std::optional<qint64> s_viewed;
        std::optional<QString> createdAt;
        std::optional<QString> updatedAt;
        std::optional<qint64> s_likes;
        std::optional<qint64> s_comments;
        std::optional<qint64> is_mine;
        std::optional<qint64> s_liked;
        std::optional<QString> s_body;
        std::optional<std::vector<SocialWall::SocialWallData::SocialWallComment>> comments;
        std::optional<SocialWall::SocialWallData::SocialWallUser> user;
        std::optional<std::vector<SocialWall::SocialWallData::SocialWallLike>> likes;
        static Data decode(json::Reader &r);

        bool isVideo() const { return s_type.value_or(QString()) == QLatin1String("video"); }
        /// The post as the wall shows it: numbers and texts filled (0 or empty), the author,
        /// comments, likes and "is_mine" kept as they came.
        SocialWall::SocialWallData toWallPost() const;
    };

    /// The page of posts inside the profile.
    struct Post {
        std::vector<Data> data;
        std::optional<QString> next_page_url;
        static Post decode(json::Reader &r);
    };

    std::optional<qint64> id;
    std::optional<qint64> isFollowed;
    std::optional<qint64> followers_count;
    std::optional<qint64> following_count;
    std::optional<qint64> posts_count;
    std::optional<QString> user_img;
    std::optional<QString> nicename;
    std::optional<Post> posts;
    std::optional<std::vector<MyFollowingsFollowers::MyFollowingData>> followers;
    std::optional<std::vector<MyFollowingsFollowers::MyFollowingData>> following;
    static Profile decode(json::Reader &r);

    /// Empty or 0 means not followed; any other value means followed.
    bool followed() const { return isFollowed.value_or(0) != 0; }
};

} // namespace lumo
