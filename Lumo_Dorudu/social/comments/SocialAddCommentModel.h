#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/ActionReply.h"
#include "social/wall/SocialWall.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The reply to adding a comment to a wall post ("social/addComment"). Every field is optional; a
/// value of the wrong JSON type fails the whole reply. The comment was added only when the reply
/// decodes, does not refuse, and carries the comment (addedCommentError).
struct SocialAddCommentModel {
    /// The comment as the server stored it.
    struct Comment {
        std::optional<qint64> sc_id;
        std::optional<qint64> sc_user_id;
        std::optional<qint64> sc_social_id;
        std::optional<QString> sc_body;
        std::optional<QString> created_at;
        std::optional<QString> updated_at;
        /// The commenter, the same record as a post's author.
        std::optional<SocialWall::SocialWallData::SocialWallUser> user;
        static Comment decode(json::Reader &r);
    };

    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<Comment> comment;
    static SocialAddCommentModel decode(json::Reader &r);

    /// The reply's comment as a comment of the post's list: missing ids become 0 and missing texts
    /// empty, and the commenter is always present (an empty one when the reply names none).
    SocialWall::SocialWallData::SocialWallComment wallComment() const;
};

/// Was the comment added? Nothing when it was; otherwise the failed request, the refusal, or, for
/// a reply without its comment, unknownError: such a reply shows nothing as added, as for a title.
std::optional<ActionError> addedCommentError(const Result<SocialAddCommentModel> &reply);

} // namespace lumo
