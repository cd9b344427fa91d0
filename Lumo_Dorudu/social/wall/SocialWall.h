#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of the social wall ("listSocials"). Every field is optional; a value of the wrong JSON
/// type fails the whole page, so one bad post spoils its page.
struct SocialWall {
    /// One post: a text with an optional image or video.
    struct SocialWallData {
        /// A user as posts, comments and likes name them.
        struct SocialWallUser {
            std::optional<qint64> id;
            std::optional<QString> nicename;
            std::optional<QString> profileimg;
            std::optional<QString> user_img;
            static SocialWallUser decode(json::Reader &r);
        };
        struct SocialWallComment {
            std::optional<qint64> sc_id;
            std::optional<QString> sc_body;
            std::optional<qint64> sc_enable;
            std::optional<QString> created_at;
            std::optional<QString> updated_at;
            std::optional<SocialWallUser> user;
            static SocialWallComment decode(json::Reader &r);
        };
        struct SocialWallLike {
            std::optional<qint64> sl_id;
            std::optional<QString> created_at;
            std::optional<QString> updated_at;
            std::optional<SocialWallUser> user;
            static SocialWallLike decode(json::Reader &r);
        };

        std::optional<qint64> s_id;
        /// Exactly "video" marks a video post; anything else is an image or text-only post.
        std::optional<QString> s_type;
        /// Address of the post's image or video.
        std::optional<QString> s_content;
        std::optional<QString> s_body;
        std::optional<qint64> s_viewed;
        std::optional<QString> created_at;
        /// "yyyy-MM-dd HH:mm:ss": the time a post shows.
        std::optional<QString> updated_at;
        std::optional<qint64> s_liked;
        /// The server's comment count; the count shown is the length of `comments`.
        std::optional<qint64> s_comments;
        std::optional<qint64> s_likes;
        std::optional<qint64> is_mine;
        std::optional<SocialWallUser> user;
        std::optional<std::vector<SocialWallComment>> comments;
        std::optional<std::vector<SocialWallLike>> likes;
        static SocialWallData decode(json::Reader &r);
    };

    std::optional<qint64> current_page;
    std::optional<std::vector<SocialWallData>> data;
    std::optional<QString> next_page_url;
    static SocialWall decode(json::Reader &r);
};

} // namespace lumo
