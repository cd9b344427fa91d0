#pragma once

#include "core/enums/Enumerations.h"
#include "core/network/ActionReply.h"
#include "core/network/NetworkError.h"
#include "social/profile/Profile.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

struct UserInfo;

/// What a profile request hands back: nothing on success, the error otherwise.
using ProfileCompletion = std::function<void(std::optional<NetworkError>)>;
/// What a follow or unfollow hands back: nothing when the service did it, the failure or its
/// refusal otherwise.
using FollowCompletion = std::function<void(std::optional<ActionError>)>;

/// The state of one profile screen as its head, counters and grid read it, and its two requests.
class SocialProfileViewModelType {
public:
    virtual ~SocialProfileViewModelType() = default;

    /// The page the next profile request asks for.
    virtual int pageNumber() const = 0;
    virtual void setPageNumber(int pageNumber) = 0;
    virtual qint64 userId() const = 0;
    /// The last successful reply; none before the first.
    virtual const std::optional<Profile> &socialProfile() const = 0;
    /// Every post received so far, page after page.
    virtual const std::vector<Profile::Data> &arrayOfPosts() const = 0;
    /// Whether the last page that arrived held any post, listed before or not.
    virtual bool lastPageHadPosts() const = 0;

    /// Loads page pageNumber() of the profile, then refreshes the viewer's own stored record.
    virtual void fetchSocialProfile(ProfileCompletion completion) = 0;
    /// Sends `action` for userId(); once the service did it the follow state and the Followers
    /// count follow it. A refusal (a reply whose "code" holds "error") changes nothing.
    virtual void followUser(FollowingAction action, FollowCompletion completion) = 0;

    /// The action the follow button sends now: follow unless the loaded profile is followed.
    virtual FollowingAction nextFollowAction() const = 0;
    /// Whether a follow or unfollow is waiting for its reply (further taps are ignored meanwhile).
    virtual bool isFollowInFlight() const = 0;
    /// Whether this is the viewer's own profile (the stored user id).
    virtual bool isOwnProfile() const = 0;
    /// Starts over: no posts, page 1 next; a load still on its way is dropped, completion and all.
    virtual void resetPosts() = 0;
};

/// One post handed to one cell of the profile's grid.
struct SocialProfilePostViewModel {
    Profile::Data post;
};

/// The profile of one user. The screen, its head, its counters and its grid share one instance.
class SocialProfileViewModel : public SocialProfileViewModelType {
public:
    explicit SocialProfileViewModel(qint64 userId);

    /// Set when the profile was opened as someone else's on the viewer's behalf; not read.
    std::optional<qint64> otherUserId;

    int pageNumber() const override { return m_pageNumber; }
    void setPageNumber(int pageNumber) override { m_pageNumber = pageNumber; }
    qint64 userId() const override { return m_userId; }
    const std::optional<Profile> &socialProfile() const override { return m_socialProfile; }
    const std::vector<Profile::Data> &arrayOfPosts() const override { return m_arrayOfPosts; }
    bool lastPageHadPosts() const override { return m_lastPageHadPosts; }

    void fetchSocialProfile(ProfileCompletion completion) override;
    void followUser(FollowingAction action, FollowCompletion completion) override;
    FollowingAction nextFollowAction() const override;
    bool isFollowInFlight() const override { return m_followInFlight; }
    bool isOwnProfile() const override;
    void resetPosts() override;

    /// Applies one successful page: it becomes the shown profile and its posts join the list. The
    /// first page starts the list afresh and a post already listed is not listed twice, so a
    /// retried or overlapping page never shows a post twice.
    void applyPage(Profile page, int pageNumber);
    /// Applies a successful follow or unfollow: the follow state becomes the one sent and the
    /// Followers count moves by one when the state changed, never below 0.
    void applyFollow(FollowingAction action);

private:
    /// Stores the viewer's own record; a reply without one (or refused) leaves the store alone.
    static void saveUserInfo(const UserInfo &info);
    /// Refreshes the stored record, then completes the load of `generation` unless the posts
    /// started again since (or the view model is gone).
    void refreshViewerRecord(quint64 generation, ProfileCompletion completion);

    qint64 m_userId = 0;
    int m_pageNumber = 1;
    std::optional<Profile> m_socialProfile;
    std::vector<Profile::Data> m_arrayOfPosts;
    bool m_lastPageHadPosts = false;
    /// Moves on with every resetPosts(): a page asked before, and its completion, belong to the
    /// list before.
    quint64 m_generation = 0;
    bool m_followInFlight = false;
    /// Outlives the view model only as a weak reference in request completions.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace lumo
