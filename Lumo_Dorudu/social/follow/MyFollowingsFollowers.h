#pragma once

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// Which list the followers screen shows; the raw value is its title.
enum class FollowingFollwersType { following, followers };

inline QString rawValue(FollowingFollwersType type)
{
    return type == FollowingFollwersType::following ? QStringLiteral("Followings") : QStringLiteral("Followers");
}

/// The people a profile follows or is followed by.
struct MyFollowingsFollowers {
    struct MyFollowingData {
        std::optional<qint64> id;
        std::optional<QString> nicename;
        std::optional<QString> user_img;
    };
    std::vector<MyFollowingData> data;
};

} // namespace lumo
