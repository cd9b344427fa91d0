// Feeds arbitrary bytes to the social profile and follow-relation decoders and reads what decodes
// the way the profile screens do (head, counters, grid, follow lists, the wall conversion). Any
// crash, sanitizer report or hang is a bug.
//   build-fuzz/fuzz/fuzz_profile_replies -dict=fuzz/profile_replies.dict -max_total_time=600 fuzz-corpus
#include "social/follow/MyFollowingsFollowers.h"
#include "social/profile/Profile.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink = 0;

void touch(const std::vector<lumo::MyFollowingsFollowers::MyFollowingData> &relations)
{
    for (const auto &relation : relations) {
        for (auto type : {lumo::FollowingFollwersType::followers, lumo::FollowingFollwersType::following}) {
            const auto &user = relation.shownUser(type);
            if (user)
                sink = sink + std::size_t(user->id.value_or(0)) + user->nicename.value_or(QString()).size()
                       + user->profileimg.value_or(QString()).size();
        }
        sink = sink + std::size_t(QJsonDocument(relation.encode()).toJson().size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (auto profile = lumo::json::decode<lumo::Profile>(bytes)) {
        sink = sink + std::size_t(profile->followers_count.value_or(0)) + std::size_t(profile->following_count.value_or(0))
               + (profile->followed() ? 1 : 0) + profile->nicename.value_or(QString()).size();
        if (profile->posts) {
            for (const auto &post : profile->posts->data) {
                const auto wall = post.toWallPost();
                sink = sink + std::size_t(wall.s_id.value_or(0)) + (post.isVideo() ? 1 : 0)
                       + wall.created_at.value_or(QString()).size()
                       + (wall.comments ? wall.comments->size() : 0) + (wall.likes ? wall.likes->size() : 0);
            }
        }
        touch(profile->followers.value_or(std::vector<lumo::MyFollowingsFollowers::MyFollowingData>{}));
        touch(profile->following.value_or(std::vector<lumo::MyFollowingsFollowers::MyFollowingData>{}));
    }
    if (auto page = lumo::json::decode<lumo::MyFollowingsFollowers>(bytes)) {
        touch(page->data.value_or(std::vector<lumo::MyFollowingsFollowers::MyFollowingData>{}));
        sink = sink + std::size_t(QJsonDocument(page->encode()).toJson().size());
    }
    return 0;
}
