/*
 * Implements the per-post view model and the paged wall list that holds those posts. Every reader
 * of a post falls back to 0 or an empty string when a field or the user is absent. Each action
 * goes through sendAction, which logs the reply and hands the completion an optional ActionError,
 * and captures a shared_ptr to its post so the instance lives until the reply. Like requests are
 * tracked by post id in one process-wide set, so separate instances of one post agree. The list
 * fetches one page per request, ignores replies from before the last reset by comparing a
 * generation counter, and appends only posts not yet listed.
 */
#include "social/wall/SocialWallViewModel.h"

#include "core/json/ServerDate.h"
#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "shell/helpers/InFlightIds.h"
#include "shell/helpers/TimeAgo.h"

#include <algorithm>

namespace lumo {

namespace {

using User = SocialWall::SocialWallData::SocialWallUser;

// An absent user or an absent field gives 0 or an empty string, so callers never test the
// optionals themselves.
qint64 idOf(const std::optional<User> &user) { return user ? user->id.value_or(0) : 0; }
QString nameOf(const std::optional<User> &user) { return user ? user->nicename.value_or(QString()) : QString(); }
QString imageOf(const std::optional<User> &user) { return user ? user->user_img.value_or(QString()) : QString(); }

void logReply(const ResponseModel &reply)
{
    // Fields missing from the reply are printed as "nil".
    console::print(QStringLiteral("ResponseModel(code: %1, message: %2)")
                       .arg(reply.code.value_or(QStringLiteral("nil")), reply.message.value_or(QStringLiteral("nil"))));
}

/// Sends an action whose reply is a `ResponseModel`: done when the service accepted it.
void sendAction(const LumoDoruduEndpoint &endpoint, std::function<void(std::optional<ActionError>)> done)
{
    // Only a reply that arrived is logged; actionError then maps both a transport failure and the
    // service's answer to the completion's single argument.
    NetworkEngine::request<ResponseModel>(endpoint, [done = std::move(done)](Result<ResponseModel> reply) {
        if (reply)
            logReply(reply.value());
        done(actionError(reply));
    });
}

/// The posts whose like request is on its way, whichever instance sent it.
InFlightIds &likesInFlight()
{
    // A function-local static, built on first use and shared by every post instance in the
    // process.
    static InFlightIds ids;
    return ids;
}

} // namespace

QString SocialWallViewModel::SocialWallCommentViewModel::commentBody() const
{
    return socialWallCommentModel.sc_body.value_or(QString());
}
qint64 SocialWallViewModel::SocialWallCommentViewModel::userId() const { return idOf(socialWallCommentModel.user); }
QString SocialWallViewModel::SocialWallCommentViewModel::userName() const { return nameOf(socialWallCommentModel.user); }
QString SocialWallViewModel::SocialWallCommentViewModel::userImage() const
{
    return imageOf(socialWallCommentModel.user);
}
QString SocialWallViewModel::SocialWallCommentViewModel::dateText(const QDateTime &now) const
{
    return timeAgoDisplay(serverDate(socialWallCommentModel.updated_at, now), now);
}

qint64 SocialWallViewModel::userId() const { return idOf(data.user); }
QString SocialWallViewModel::userName() const { return nameOf(data.user); }
QString SocialWallViewModel::userImage() const { return imageOf(data.user); }

QString SocialWallViewModel::dateText(const QDateTime &now) const
{
    return timeAgoDisplay(serverDate(data.updated_at, now), now);
}

QString SocialWallViewModel::numberOfCommentsText() const
{
    const int count = numberOfComments();
    // Below 1000 the exact count is shown; above it, thousands with two decimals: 999 gives "999",
    // 1500 gives "1.50K", 2048 gives "2.05K".
    if (count < 1000)
        return QString::number(count);
    return QString::asprintf("%.2fK", double(count) / 1000.0);
}

SocialWallViewModel::SocialWallCommentViewModel SocialWallViewModel::commentViewModel(int index) const
{
    // A post without comments or an index outside 0..count-1 yields an empty comment model, whose
    // readers return empty text and id 0.
    if (!data.comments || index < 0 || index >= numberOfComments())
        return {};
    return {data.comments->at(size_t(index))};
}

void SocialWallViewModel::applyLike(bool liked)
{
    // Compared before the flag is set so the count moves only on a real change: with 10 likes and
    // already liked, applyLike(true) keeps 10 and applyLike(false) gives 9; an unlike at 0 stays
    // 0.
    const bool changed = isLiked() != liked;
    setIsLiked(liked);
    if (changed)
        setNumberOfLikes(std::max<qint64>(0, numberOfLikes() + (liked ? 1 : -1)));
}

bool SocialWallViewModel::isLikeInFlight() const
{
    const qint64 id = socialId();
    // Id-less posts cannot share a key in the set without colliding, so their flag lives on the
    // instance.
    return id == 0 ? m_likeInFlight : likesInFlight().contains(id);
}

void SocialWallViewModel::setLikeInFlight(bool inFlight)
{
    const qint64 id = socialId();
    if (id == 0)
        m_likeInFlight = inFlight;
    else if (inFlight)
        likesInFlight().begin(id);
    else
        likesInFlight().end(id);
}

void SocialWallViewModel::likePost(ActionCompletion completion)
{
    // Set before sending so the whole round trip counts as in flight; the callback clears it
    // before running the completion, so the completion may like again.
    setLikeInFlight(true);
    auto self = shared_from_this();
    // Sends the opposite of the current state, 1 to like and 0 to unlike; the local state is left
    // unchanged here.
    sendAction(LumoDoruduEndpoint::addSocialLike{socialId(), isLiked() ? 0 : 1},
               [self, completion = std::move(completion)](std::optional<ActionError> error) {
                   self->setLikeInFlight(false);
                   completion(error);
               });
}

void SocialWallViewModel::reportPost(ActionCompletion completion)
{
    auto self = shared_from_this();
    sendAction(LumoDoruduEndpoint::reportOnSocialWallPost{socialId()},
               [self, completion = std::move(completion)](std::optional<ActionError> error) { completion(error); });
}

void SocialWallViewModel::deletePost(DeleteCompletion completion)
{
    auto self = shared_from_this();
    sendAction(LumoDoruduEndpoint::deleteSocial{socialId()},
               [self, completion = std::move(completion)](std::optional<ActionError> error) { completion(error); });
}

void SocialWallListViewModel::fetchSocialWall(Completion completion)
{
    auto self = shared_from_this();
    NetworkEngine::request<SocialWall>(LumoDoruduEndpoint::getAllSocial{pageNumber},
                                       [self, generation = m_generation, completion = std::move(completion)](Result<SocialWall> reply) {
                                           // reset() advances m_generation, so a reply for an
                                           // older list returns here without calling its
                                           // completion.
                                           if (generation != self->m_generation)
                                               return;
                                           if (!reply) {
                                               completion(reply.error());
                                               return;
                                           }
                                           self->appendPage(std::move(reply).value());
                                           completion(std::nullopt);
                                       });
}

void SocialWallListViewModel::appendPage(SocialWall page)
{
    // Always replaced by the latest page, even when it adds no post.
    socialWall = std::move(page);
    if (!socialWall->data)
        return;
    for (const SocialWall::SocialWallData &post : *socialWall->data) {
        const qint64 id = post.s_id.value_or(0);
        // A post without an id cannot be matched and is always appended; a page repeating id 41
        // from the end of the previous page skips it.
        if (id == 0 || indexOfPost(id) < 0)
            arrayOfScialWallData.push_back(SocialWallViewModel::make(post));
    }
}

int SocialWallListViewModel::indexOfPost(qint64 socialId) const
{
    for (size_t i = 0; i < arrayOfScialWallData.size(); ++i) {
        // A linear scan, so appending a page of k posts to a list of n costs about n·k
        // comparisons.
        if (arrayOfScialWallData[i]->socialId() == socialId)
            return int(i);
    }
    return -1;
}

void SocialWallListViewModel::reset()
{
    arrayOfScialWallData.clear();
    // The generation bump makes any fetch still on its way drop its reply.
    pageNumber = 1;
    ++m_generation;
}

} // namespace lumo
