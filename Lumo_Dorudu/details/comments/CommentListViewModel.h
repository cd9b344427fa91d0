#pragma once

#include "catalogue/Movie.h"
#include "core/json/JsonDecode.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One page of a title's comments.
struct Comment {
    qint64 current_page = 0;
    std::vector<Movie::MovieComment> data;
    std::optional<QString> next_page_url;

    static Comment decode(json::Reader &r);
};

/// The reply to an added comment.
struct ResponseAddComment {
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<Movie::MovieComment> comment;

    static ResponseAddComment decode(json::Reader &r);
};

/// Whether `a` was written strictly before `b`; a missing or unreadable date counts as `now`.
bool isCommentCreatedBefore(const Movie::MovieComment &a, const Movie::MovieComment &b,
                            const QDateTime &now = QDateTime::currentDateTime());

/// The comments of one title, page by page, oldest first.
struct CommentListViewModel {
    /// The last page that arrived (the next one asked for is one more).
    qint64 pageNumber = 1;
    std::vector<Movie::MovieComment> comments;
    qint64 movieId = 0;
    /// After a reload, scroll to the newest comment.
    bool scrollDownForFirstTime = true;
    /// Present while a further page may exist; cleared by a page with no comments and no next address.
    std::optional<QString> isNextPageUrlNil = QStringLiteral("not nil");
    /// The page asked for and not answered yet: one page is asked at a time, so two quick pulls
    /// never bring the same comments twice.
    std::optional<qint64> pageInFlight;

    /// Whether a pull may ask for an older page.
    bool hasMorePages() const { return isNextPageUrlNil.has_value(); }
    /// Merges the reply to the request for `page`: its comments not listed yet (by id) go in
    /// front and the whole list is ordered by date, keeping the order of equal dates. Only a page
    /// that arrived moves `pageNumber`, and only forwards, so a failed page is asked for again on
    /// the next pull. The page is no longer in flight afterwards.
    std::optional<NetworkError> handleFetchedComments(const Result<Comment> &reply, qint64 page);
    /// Appends the added comment. A failure, a "code" containing "error" or a reply without a
    /// comment is an error, and nothing is added.
    std::optional<NetworkError> handleAddedComment(const Result<ResponseAddComment> &reply);
};

/// What a comment cell shows of one comment.
struct CommentViewModel {
    Movie::MovieComment comment;

    QString authorName() const;
    QString authorPicture() const;
    QString body() const;
    qint64 authorId() const;
    std::optional<QDateTime> createdAt() const { return comment.writtenAt(); }
};

} // namespace lumo
