#include "details/comments/CommentListViewModel.h"

#include "shell/helpers/UnlistedRows.h"

#include <algorithm>

namespace lumo {

Comment Comment::decode(json::Reader &r)
{
    Comment page;
    page.current_page = r.required<qint64>("current_page");
    page.data = r.required<std::vector<Movie::MovieComment>>("data");
    page.next_page_url = r.optional<QString>("next_page_url");
    return page;
}

ResponseAddComment ResponseAddComment::decode(json::Reader &r)
{
    ResponseAddComment reply;
    reply.code = r.optional<QString>("code");
    reply.message = r.optional<QString>("message");
    reply.comment = r.optional<Movie::MovieComment>("comment");
    return reply;
}

bool isCommentCreatedBefore(const Movie::MovieComment &a, const Movie::MovieComment &b, const QDateTime &now)
{
    return a.writtenAt().value_or(now) < b.writtenAt().value_or(now);
}

std::optional<NetworkError> CommentListViewModel::handleFetchedComments(const Result<Comment> &reply, qint64 page)
{
    if (pageInFlight == page)
        pageInFlight.reset();
    if (!reply)
        return reply.error();
    const Comment &received = reply.value();
    pageNumber = std::max(pageNumber, page);
    if (received.data.empty() && !received.next_page_url) {
        isNextPageUrlNil.reset();
        return std::nullopt;
    }
    const std::vector<Movie::MovieComment> older =
        unlistedRows(comments, received.data, [](const Movie::MovieComment &c) { return c.id.value_or(0); });
    comments.insert(comments.begin(), older.begin(), older.end());
    const QDateTime now = QDateTime::currentDateTime();
    std::stable_sort(comments.begin(), comments.end(),
                     [&now](const Movie::MovieComment &a, const Movie::MovieComment &b) { return isCommentCreatedBefore(a, b, now); });
    scrollDownForFirstTime = page < 2;
    return std::nullopt;
}

std::optional<NetworkError> CommentListViewModel::handleAddedComment(const Result<ResponseAddComment> &reply)
{
    if (!reply)
        return reply.error();
    const ResponseAddComment &added = reply.value();
    if (added.code.value_or(QString()).contains(QLatin1String("error")) || !added.comment)
        return NetworkError::unknownError;
    comments.push_back(*added.comment);
    return std::nullopt;
}

QString CommentViewModel::authorName() const
{
    return comment.user ? comment.user->nicename.value_or(QString()) : QString();
}

QString CommentViewModel::authorPicture() const
{
    return comment.user ? comment.user->user_img_full.value_or(QString()) : QString();
}

QString CommentViewModel::body() const
{
    return comment.body.value_or(QString());
}

qint64 CommentViewModel::authorId() const
{
    return comment.user ? comment.user->id.value_or(0) : 0;
}

} // namespace lumo
