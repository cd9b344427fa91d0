// Feeds arbitrary bytes to the social reply decoders and reads what decodes the way the social
// screens do (post texts, authors, comments, dates). Any crash, sanitizer report or hang is a bug.
//   build-fuzz/fuzz/fuzz_social_replies -dict=fuzz/social_replies.dict -max_total_time=600 fuzz-corpus
#include "social/comments/SocialAddCommentModel.h"
#include "social/wall/SocialWall.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink = 0;

void touch(const std::optional<lumo::SocialWall::SocialWallData::SocialWallUser> &user)
{
    if (user)
        sink = sink + std::size_t(user->id.value_or(0)) + user->nicename.value_or(QString()).size()
               + user->user_img.value_or(QString()).size();
}

void touchDate(const std::optional<QString> &text)
{
    const QDateTime date = QDateTime::fromString(text.value_or(QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sink = sink + (date.isValid() ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (auto page = lumo::json::decode<lumo::SocialWall>(bytes); page && page->data) {
        for (const auto &post : *page->data) {
            sink = sink + std::size_t(post.s_id.value_or(0)) + post.s_body.value_or(QString()).size()
                   + (post.s_type.value_or(QString()) == QLatin1String("video") ? 1 : 0)
                   + std::size_t(post.s_likes.value_or(0));
            touch(post.user);
            touchDate(post.updated_at);
            for (const auto &comment : post.comments.value_or(std::vector<lumo::SocialWall::SocialWallData::SocialWallComment>{})) {
                sink = sink + comment.sc_body.value_or(QString()).size();
                touch(comment.user);
                touchDate(comment.updated_at);
            }
        }
    }
    if (auto added = lumo::json::decode<lumo::SocialAddCommentModel>(bytes)) {
        const auto comment = added->wallComment();
        sink = sink + std::size_t(comment.sc_id.value_or(0)) + comment.sc_body.value_or(QString()).size();
        touch(comment.user);
        touchDate(comment.updated_at);
    }
    return 0;
}
