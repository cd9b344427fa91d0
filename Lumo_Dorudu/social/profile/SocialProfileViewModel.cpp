/*
 * Loads one user's profile page by page and keeps its posts, follow state and counts for the
 * screen. fetchSocialProfile asks for the current page and applies it, then refreshViewerRecord
 * fetches the viewer's own record and only afterwards calls the completion. Every request
 * completion checks a weak reference to m_alive, so none touches a destroyed view model. Load
 * completions also compare m_generation, so resetPosts discards every load started before it.
 * followUser allows one request at a time and changes state only on success.
 */
#include "social/profile/SocialProfileViewModel.h"

#include "account/user/UserInfo.h"
#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"
#include "shell/helpers/UnlistedRows.h"

#include <algorithm>

namespace lumo {

SocialProfileViewModel::SocialProfileViewModel(qint64 userId) : m_userId(userId) {}

// Compared with the stored user id on each call, so a change of the stored id is seen at once.
bool SocialProfileViewModel::isOwnProfile() const { return m_userId == UserManager::shared().id(); }

FollowingAction SocialProfileViewModel::nextFollowAction() const
{
    // With no profile loaded yet the button sends follow.
    return m_socialProfile && m_socialProfile->followed() ? FollowingAction::unfollow : FollowingAction::follow;
}

void SocialProfileViewModel::resetPosts()
{
    m_arrayOfPosts.clear();
    m_pageNumber = 1;
    // A page request started at generation 2, say, finds 3 when it answers and returns without
    // touching the list or calling its completion.
    ++m_generation;
}

void SocialProfileViewModel::fetchSocialProfile(ProfileCompletion completion)
{
    // The page is captured now, so a later setPageNumber does not change which page the reply is
    // applied as.
    const int page = m_pageNumber;
    std::weak_ptr<bool> alive = m_alive;
    NetworkEngine::request<Profile>(
        LumoDoruduEndpoint::socialProfile{m_userId, page},
        [this, alive, page, generation = m_generation, completion](Result<Profile> result) {
            if (alive.expired() || generation != m_generation)
                return;
            if (!result) {
                // A failed page leaves the list and the page number as they were; the caller
                // decides whether to ask again.
                completion(result.error());
                return;
            }
            applyPage(std::move(result).value(), page);
            refreshViewerRecord(generation, completion);
        });
}

void SocialProfileViewModel::applyPage(Profile page, int pageNumber)
{
    std::vector<Profile::Data> posts = page.posts ? std::move(page.posts->data) : std::vector<Profile::Data>{};
    page.posts.reset(); // the list below holds them; the stored reply keeps the rest
    m_socialProfile = std::move(page);
    console::print(QStringLiteral("Profile %1 page %2: %3 posts").arg(m_userId).arg(pageNumber).arg(posts.size()));
    // Set even when every post on the page was already listed, so it tells whether the service
    // returned any posts, not whether any were new.
    m_lastPageHadPosts = !posts.empty();
    if (pageNumber <= 1)
        m_arrayOfPosts.clear();
    const std::vector<Profile::Data> unlisted =
        unlistedRows(m_arrayOfPosts, posts, [](const Profile::Data &post) { return post.s_id.value_or(0); });
    m_arrayOfPosts.insert(m_arrayOfPosts.end(), unlisted.begin(), unlisted.end());
}

void SocialProfileViewModel::refreshViewerRecord(quint64 generation, ProfileCompletion completion)
{
    // The viewer's own record rides along with every page. It is a side effect: the page the
    // viewer asked for has arrived, so a failure here is only logged. The page is reported only
    // now, so a load replaced by a refresh meanwhile reports nothing: its completion would let
    // the screen page on before the refreshed first page is back.
    std::weak_ptr<bool> alive = m_alive;
    NetworkEngine::request<UserInfo>(LumoDoruduEndpoint::myInfo{},
                                     [this, alive, generation, completion](Result<UserInfo> result) {
                                         // The record is saved even when this load was replaced or
                                         // the view model is gone; saveUserInfo is static and
                                         // needs neither.
                                         if (result)
                                             saveUserInfo(result.value());
                                         else
                                             console::print(QStringLiteral("myInfo failed: %1")
                                                                .arg(rawValue(result.error())));
                                         if (alive.expired() || generation != m_generation)
                                             return;
                                         completion(std::nullopt);
                                     });
}

void SocialProfileViewModel::saveUserInfo(const UserInfo &info)
{
    if (!info.isStorable()) {
        console::print(QStringLiteral("myInfo kept the stored profile: %1").arg(info.describe()));
        return;
    }
    storeUserInfo(info, UserInfoStore::socialProfile);
}

void SocialProfileViewModel::followUser(FollowingAction action, FollowCompletion completion)
{
    // A second follow while one waits is dropped, and its completion is never called.
    if (m_followInFlight)
        return;
    m_followInFlight = true;
    std::weak_ptr<bool> alive = m_alive;
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::followUser{action, m_userId},
                                          [this, alive, action, completion](Result<ResponseModel> result) {
                                              if (alive.expired())
                                                  return;
                                              // Cleared on failure too, so the button can be used
                                              // again.
                                              m_followInFlight = false;
                                              if (const std::optional<ActionError> error = actionError(result)) {
                                                  completion(error);
                                                  return;
                                              }
                                              applyFollow(action);
                                              completion(std::nullopt);
                                          });
}

void SocialProfileViewModel::applyFollow(FollowingAction action)
{
    if (!m_socialProfile)
        return;
    const bool follow = action == FollowingAction::follow;
    // Compared before writing, so a repeated action leaves the count alone; e.g. following an
    // already followed user with 10 followers keeps 10.
    const bool changed = m_socialProfile->followed() != follow;
    m_socialProfile->isFollowed = follow ? 1 : 0;
    if (!changed)
        return;
    const qint64 count = m_socialProfile->followers_count.value_or(0) + (follow ? 1 : -1);
    // Clamped at 0, so unfollowing with a missing or zero count gives 0 rather than -1.
    m_socialProfile->followers_count = std::max<qint64>(0, count);
}

} // namespace lumo
