/*
 * Decodes the reply to adding a comment field by field. It turns the reply's comment into the
 * wall's comment record, filling missing values with defaults. It also decides whether the
 * addition succeeded: a decode failure or refusal first, then a missing comment.
 */
#include "social/comments/SocialAddCommentModel.h"

namespace lumo {

SocialAddCommentModel::Comment SocialAddCommentModel::Comment::decode(json::Reader &r)
{
    Comment comment;
    // Each JSON key matches its field name, and each field is read into its optional.
    r.read(comment.sc_id, "sc_id");
    r.read(comment.sc_user_id, "sc_user_id");
    r.read(comment.sc_social_id, "sc_social_id");
    r.read(comment.sc_body, "sc_body");
    r.read(comment.created_at, "created_at");
    r.read(comment.updated_at, "updated_at");
    r.read(comment.user, "user");
    return comment;
}

SocialAddCommentModel SocialAddCommentModel::decode(json::Reader &r)
{
    SocialAddCommentModel reply;
    r.read(reply.code, "code");
    r.read(reply.message, "message");
    r.read(reply.comment, "comment");
    return reply;
}

SocialWall::SocialWallData::SocialWallComment SocialAddCommentModel::wallComment() const
{
    // A reply without a comment still yields a record, with id 0, empty texts and an empty user.
    const Comment added = comment.value_or(Comment{});
    const auto user = added.user.value_or(SocialWall::SocialWallData::SocialWallUser{});
    SocialWall::SocialWallData::SocialWallComment out;
    out.sc_id = added.sc_id.value_or(0);
    out.sc_body = added.sc_body.value_or(QString());
    out.created_at = added.created_at.value_or(QString());
    out.updated_at = added.updated_at.value_or(QString());
    out.user = SocialWall::SocialWallData::SocialWallUser{user.id.value_or(0), user.nicename.value_or(QString()),
                                                           user.profileimg.value_or(QString()),
                                                           user.user_img.value_or(QString())};
    return out;
}

std::optional<ActionError> addedCommentError(const Result<SocialAddCommentModel> &reply)
{
    // Failures and refusals found by actionError are returned unchanged.
    if (std::optional<ActionError> error = actionError(reply))
        return error;
    // A reply that neither failed nor refused but lacks its comment still counts as an error:
    // unknownError.
    if (!reply.value().comment)
        return ActionError{NetworkError::unknownError, {}};
    return std::nullopt;
}

} // namespace lumo
