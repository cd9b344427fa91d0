#pragma once

#include "core/network/ActionReply.h"
#include "core/network/NetworkError.h"
#include "social/wall/SocialWall.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// One post with the texts and flags its screens show, and its actions. One instance per post is
/// shared by every holder (wall list, cells, comments, a profile's wall), so a like or a comment
/// made through one of them is seen by all.
class SocialWallViewModel : public std::enable_shared_from_this<SocialWallViewModel> {
public:
    using Post = SocialWall::SocialWallData;
    /// Nothing when the service carried the action out; the failure or its refusal otherwise.
    using ActionCompletion = std::function<void(std::optional<ActionError> error)>;
    using DeleteCompletion = ActionCompletion;

    /// One comment of a post, as the comments list reads it.
    struct SocialWallCommentViewModel {
        Post::SocialWallComment socialWallCommentModel;

        QString commentBody() const;
        qint64 userId() const;
        QString userName() const;
        QString userImage() const;
        QString dateText(const QDateTime &now = QDateTime::currentDateTime()) const;
    };

    explicit SocialWallViewModel(Post data) : data(std::move(data)) {}
    static std::shared_ptr<SocialWallViewModel> make(Post data)
    {
        return std::make_shared<SocialWallViewModel>(std::move(data));
    }

    Post data;

    qint64 socialId() const { return data.s_id.value_or(0); }
    qint64 userId() const;
    QString userName() const;
    QString userImage() const;
    QString postBody() const { return data.s_body.value_or(QString()); }
    /// Address of the post's image or video.
    QString postContent() const { return data.s_content.value_or(QString()); }
    bool isVideo() const { return data.s_type.value_or(QString()) == QLatin1String("video"); }
    bool isLiked() const { return data.s_liked.value_or(0) == 1; }
    void setIsLiked(bool liked) { data.s_liked = liked ? 1 : 0; }
    qint64 numberOfLikes() const { return data.s_likes.value_or(0); }
    void setNumberOfLikes(qint64 count) { data.s_likes = count; }
    bool isMine() const { return data.is_mine.value_or(0) != 0; }
    /// The age of the post's last change; "just now" when its time cannot be read.
    QString dateText(const QDateTime &now = QDateTime::currentDateTime()) const;
    int numberOfComments() const { return data.comments ? int(data.comments->size()) : 0; }
    /// The comment count, thousands as "1.50K".
    QString numberOfCommentsText() const;
    SocialWallCommentViewModel commentViewModel(int index) const;

    /// The like state the server confirmed: the heart follows the value that was sent, and the
    /// count moves only when the state changes, never below 0.
    void applyLike(bool liked);
    /// True while a like request of this post is on its way; further taps are ignored meanwhile.
    /// Held by the post's id, so the instance a refreshed wall makes for the same post knows it
    /// too: one like request per post at a time.
    bool isLikeInFlight() const;

    /// Likes the post, or unlikes it when it is liked. A reply whose "code" holds "error" is a
    /// refusal, reported with the service's message; the post itself is left to the caller. The
    /// request keeps the post alive until it answers.
    void likePost(ActionCompletion completion);
    void reportPost(ActionCompletion completion);
    void deletePost(DeleteCompletion completion);

private:
    void setLikeInFlight(bool inFlight);

    /// For a post without an id, which no other instance can share.
    bool m_likeInFlight = false;
};

using SocialWallViewModelPtr = std::shared_ptr<SocialWallViewModel>;

/// The paged list of the wall's posts. It asks for one page at a time and keeps every post
/// received since the last reset, in arrival order; the wall shows exactly that list.
class SocialWallListViewModel : public std::enable_shared_from_this<SocialWallListViewModel> {
public:
    using Completion = std::function<void(std::optional<NetworkError> error)>;

    static std::shared_ptr<SocialWallListViewModel> make() { return std::make_shared<SocialWallListViewModel>(); }

    /// The page the next fetch asks for; the wall screen advances and resets it.
    qint64 pageNumber = 1;
    /// The last page received.
    std::optional<SocialWall> socialWall;
    std::vector<SocialWallViewModelPtr> arrayOfScialWallData;

    /// Asks for `pageNumber` and appends its posts, in reply order. A reply that arrives after a
    /// reset belongs to the list before and is dropped, completion and all.
    void fetchSocialWall(Completion completion);
    /// Keeps `page` and appends its posts, but none already listed: a post published while the
    /// viewer scrolls moves the later pages on by one, so a page may repeat the one before's last.
    void appendPage(SocialWall page);
    /// The first post with the same id as `post` (an absent id counts as 0), or -1.
    int indexOfPost(qint64 socialId) const;
    void reset();

private:
    quint64 m_generation = 0;
};

} // namespace lumo

Q_DECLARE_METATYPE(lumo::SocialWallViewModelPtr)
