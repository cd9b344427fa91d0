#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// Which list the follow lists screen shows; the raw value is also its title.
enum class FollowingFollwersType { following, followers };

/// "Followings" or "Followers".
QString rawValue(FollowingFollwersType type);
/// The type whose raw value is exactly `raw`; nothing for any other text.
std::optional<FollowingFollwersType> followingFollwersTypeFromRawValue(const QString &raw);

/// Follow relations between users. They reach the client only inside a social profile reply
/// ("followers" and "following"); the page form exists for the shape of the service's paged
/// replies. Every field is optional: a missing key and a null are the same, a value of another
/// JSON type fails the whole reply that carries it.
struct MyFollowingsFollowers {
    /// One relation: who follows (`f_user`) whom (`f_following`).
    struct MyFollowingData {
        /// A short summary of one side of the relation.
        struct Follwing {
            std::optional<qint64> id;
            std::optional<QString> nicename;
            std::optional<qint64> gender;
            std::optional<QString> profileimg;
            std::optional<QString> user_img;
            static Follwing decode(json::Reader &r);
            QJsonObject encode() const;
        };

        std::optional<qint64> f_id;
        std::optional<qint64> f_user_id;
        std::optional<qint64> f_following_id;
        std::optional<Follwing> f_following;
        std::optional<Follwing> f_user;
        std::optional<QString> created_at;
        std::optional<QString> updated_at;
        static MyFollowingData decode(json::Reader &r);
        QJsonObject encode() const;

        /// The side a list of `type` shows in its row: the follower in a followers list, the
        /// followed user in a followings list.
        const std::optional<Follwing> &shownUser(FollowingFollwersType type) const
        {
            return type == FollowingFollwersType::followers ? f_user : f_following;
        }
    };

    std::optional<std::vector<MyFollowingData>> data;
    std::optional<QString> next_page_url;
    static MyFollowingsFollowers decode(json::Reader &r);
    QJsonObject encode() const;
};

} // namespace lumo
