// The profile view model against the local content service: pages, following and the refresh of
// the viewer's own stored record that rides along with every page.
#include "social/profile/SocialProfileViewModel.h"

#include "core/upload/UploadManager.h"
#include "core/user/UserManager.h"
#include "requests/RequestsSandbox.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtGui/QImage>
#include <QtTest/QTest>

namespace lumo {
namespace {

using test::waitUntil;

// The id of the signed-in viewer in the local content service.
constexpr qint64 kViewer = 1;
constexpr qint64 kLayla = 2;  // followed by the viewer, two posts
constexpr qint64 kKarwan = 3; // not followed by anyone

// Each test builds its own model; follows made on the service carry over from one test to the
// next.
class ProfileViewModelTest : public test::RequestsSandbox<> {
protected:
    void SetUp() override
    {
        RequestsSandbox::SetUp();
        signIn();
        // The viewer's id is written to the store so the model and UserManager treat user 1 as the
        // signed-in viewer.
        store.setValue(QStringLiteral("id"), kViewer);
    }

    // Runs one fetch and waits up to 20 s. The outer optional stays empty until the callback runs,
    // so "no reply yet" is kept apart from "a reply with no error" (an empty inner optional). If
    // the wait times out, unknownError is returned so a hang reads as a failure.
    static std::optional<NetworkError> fetch(SocialProfileViewModel &vm)
    {
        std::optional<std::optional<NetworkError>> outcome;
        vm.fetchSocialProfile([&](std::optional<NetworkError> error) { outcome = error; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(NetworkError::unknownError);
    }

    // Same waiting pattern as fetch; on a timeout a default ActionError is returned, which has a
    // value and so reads as a failure.
    static std::optional<ActionError> follow(SocialProfileViewModel &vm, FollowingAction action)
    {
        std::optional<std::optional<ActionError>> outcome;
        vm.followUser(action, [&](std::optional<ActionError> error) { outcome = error; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(ActionError{});
    }

    // Returns the query of every logged request whose path ends with the route, oldest first, so
    // last() is the newest request.
    QList<QJsonObject> requestsTo(const QString &route)
    {
        QList<QJsonObject> out;
        for (const QJsonValue &entry : sandbox->requestLog()) {
            if (entry.toObject().value(QStringLiteral("path")).toString().endsWith(route))
                out << entry.toObject().value(QStringLiteral("query")).toObject();
        }
        return out;
    }

    /// Karwan's profile, loaded, with the viewer not following him (the suite's service keeps the
    /// follows of earlier tests).
    static void loadKarwanUnfollowed(SocialProfileViewModel &vm)
    {
        // The page must load without error before the follow state can be read.
        ASSERT_EQ(fetch(vm), std::nullopt);
        // A follow left on the service by an earlier test is undone first, so every caller starts
        // from zero followers.
        if (vm.socialProfile()->followed()) {
            ASSERT_EQ(follow(vm, FollowingAction::unfollow), std::nullopt);
        }
        ASSERT_EQ(vm.socialProfile()->followers_count, 0);
    }

    // Gives -1 when there is no profile yet or no count in it, so "unknown" is never mistaken for
    // zero.
    static qint64 followers(const SocialProfileViewModel &vm)
    {
        return vm.socialProfile() ? vm.socialProfile()->followers_count.value_or(-1) : -1;
    }
};

TEST_F(ProfileViewModelTest, FollowAndUnfollowMoveTheCountAndReachTheService)
{
    SocialProfileViewModel vm(kKarwan);
    loadKarwanUnfollowed(vm);
    // Karwan is not followed, so the next action offered is a follow.
    EXPECT_EQ(vm.nextFollowAction(), FollowingAction::follow);

    ASSERT_EQ(follow(vm, FollowingAction::follow), std::nullopt);
    EXPECT_EQ(followers(vm), 1);
    EXPECT_TRUE(vm.socialProfile()->followed());
    EXPECT_EQ(vm.nextFollowAction(), FollowingAction::unfollow);
    // The request's query carries the action as a word and the followed user's id as the string
    // "3".
    const QJsonObject sent = requestsTo("social/following_action").last();
    EXPECT_EQ(sent.value("action").toString(), "follow");
    EXPECT_EQ(sent.value("followed").toString(), "3");

    // A fresh model reloads Karwan from the service, proving the follow was stored there and not
    // only in vm.
    SocialProfileViewModel again(kKarwan);
    ASSERT_EQ(fetch(again), std::nullopt);
    EXPECT_EQ(followers(again), 1) << "the service holds the follow";
    EXPECT_TRUE(again.socialProfile()->followed());

    // vm still holds the followed state, so unfollowing it moves its own count back to zero.
    ASSERT_EQ(follow(vm, FollowingAction::unfollow), std::nullopt);
    EXPECT_EQ(followers(vm), 0);
    EXPECT_FALSE(vm.socialProfile()->followed());
    EXPECT_EQ(requestsTo("social/following_action").last().value("action").toString(), "unfollow");
}

TEST_F(ProfileViewModelTest, TapsWhileAFollowIsInFlightAreIgnored)
{
    SocialProfileViewModel vm(kKarwan);
    loadKarwanUnfollowed(vm);
    const qsizetype sentBefore = requestsTo("social/following_action").size();
    // The service holds each follow reply for 400 ms, so the second call below is made while the
    // first is still waiting.
    control({{"slow", QJsonArray{"social/following_action"}}, {"slow_ms", 400}});
    int completions = 0;
    vm.followUser(FollowingAction::follow, [&](std::optional<ActionError>) { ++completions; });
    EXPECT_TRUE(vm.isFollowInFlight());
    // This call is made while the first follow is still in flight; the checks below show it sends
    // no request and its callback never runs.
    vm.followUser(FollowingAction::follow, [&](std::optional<ActionError>) { ++completions; });
    ASSERT_TRUE(waitUntil([&] { return completions > 0; }, 20000));
    // Waiting 600 ms, past the 400 ms delay, gives any second reply time to arrive before the
    // count is checked.
    QTest::qWait(600);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(vm.isFollowInFlight());
    EXPECT_EQ(requestsTo("social/following_action").size(), sentBefore + 1);
    EXPECT_EQ(followers(vm), 1) << "one follow adds one";
}

TEST_F(ProfileViewModelTest, AFailedFollowChangesNothing)
{
    SocialProfileViewModel vm(kKarwan);
    loadKarwanUnfollowed(vm);
    control({{"fail", QJsonArray{"social/following_action"}}});
    // The returned error has a value, while the count, the followed state and the in-flight flag
    // all stay as before the call.
    EXPECT_TRUE(follow(vm, FollowingAction::follow).has_value());
    EXPECT_EQ(followers(vm), 0);
    EXPECT_FALSE(vm.socialProfile()->followed());
    EXPECT_FALSE(vm.isFollowInFlight());
}

TEST_F(ProfileViewModelTest, TheFollowersCountNeverGoesBelowZero)
{
    SocialProfileViewModel vm(kKarwan);
    // Before any page there is no profile to change, and applyFollow does not create one.
    vm.applyFollow(FollowingAction::follow);
    EXPECT_FALSE(vm.socialProfile()) << "nothing to count before the first page";

    // The page is followed but has no followers count. Unfollow brings the count to 0, a second
    // unfollow leaves it at 0, and two follows in a row end at 1.
    vm.applyPage(*json::decode<Profile>(R"({"isFollowed": 1})"), 1);
    vm.applyFollow(FollowingAction::unfollow);
    EXPECT_EQ(vm.socialProfile()->followers_count, 0);
    vm.applyFollow(FollowingAction::unfollow);
    EXPECT_EQ(vm.socialProfile()->followers_count, 0);
    vm.applyFollow(FollowingAction::follow);
    vm.applyFollow(FollowingAction::follow);
    EXPECT_EQ(vm.socialProfile()->followers_count, 1) << "the count moves only when the state changes";
}

TEST_F(ProfileViewModelTest, ThePageRefreshesTheViewersOwnRecordButNotAbout)
{
    // Both values are seeded so the test can tell which ones the page overwrites.
    store.setValue(QStringLiteral("about"), QStringLiteral("kept"));
    store.setValue(QStringLiteral("userNicName"), QStringLiteral("old name"));
    SocialProfileViewModel vm(kLayla);
    ASSERT_EQ(fetch(vm), std::nullopt);
    // The name, email and id now come from the service's record of the viewer, while "about" keeps
    // its stored value.
    EXPECT_EQ(UserManager::shared().userNicName(), "sandbox_viewer");
    EXPECT_EQ(UserManager::shared().userEmail(), "viewer@lumo.test");
    EXPECT_EQ(UserManager::shared().id(), kViewer);
    EXPECT_EQ(UserManager::shared().about(), "kept");
}

TEST_F(ProfileViewModelTest, AFaultyOwnRecordNeitherWipesTheStoreNorFailsThePage)
{
    // Each case makes the viewer's own record fail in a different way: "refuse" answers without
    // data, "fail" fails the request.
    const struct {
        const char *name;
        QJsonObject controls;
    } faults[] = {
        {"a reply without data", {{"refuse", QJsonArray{"myInfo"}}}},
        {"a failed request", {{"fail", QJsonArray{"myInfo"}}}},
    };
    for (const auto &fault : faults) {
        // The store is seeded again and the service reset before each case's rule is set, so one
        // case's fault cannot carry into the next.
        store.setValue(QStringLiteral("userNicName"), QStringLiteral("stored name"));
        store.setValue(QStringLiteral("userEmail"), QStringLiteral("stored@lumo.test"));
        control({{"reset", true}});
        control(fault.controls);
        SocialProfileViewModel vm(kLayla);
        // The page still loads with Layla's two posts, and the stored id, name and email are left
        // as they were.
        EXPECT_EQ(fetch(vm), std::nullopt) << fault.name;
        EXPECT_EQ(vm.arrayOfPosts().size(), 2u) << fault.name;
        EXPECT_EQ(UserManager::shared().id(), kViewer) << fault.name;
        EXPECT_EQ(UserManager::shared().userNicName(), "stored name") << fault.name;
        EXPECT_EQ(UserManager::shared().userEmail(), "stored@lumo.test") << fault.name;
    }
}

TEST_F(ProfileViewModelTest, AFailedPageChangesNothingAndARetriedPageAddsNoDuplicates)
{
    SocialProfileViewModel vm(kLayla);
    control({{"fail", QJsonArray{"social/profile"}}});
    // The failed page gives unknownError to the callback.
    EXPECT_EQ(fetch(vm), NetworkError::unknownError) << "the service's message names the error";
    EXPECT_FALSE(vm.socialProfile());
    // The viewer's own record is asked for only after a page succeeds, so none is requested here.
    EXPECT_TRUE(requestsTo("myInfo").isEmpty()) << "the own record follows a page only";

    control({{"reset", true}});
    // The same page is fetched twice, but the list keeps two posts, not four, so a repeated page
    // adds no duplicates.
    ASSERT_EQ(fetch(vm), std::nullopt);
    ASSERT_EQ(fetch(vm), std::nullopt);
    EXPECT_EQ(vm.arrayOfPosts().size(), 2u);
    EXPECT_EQ(vm.socialProfile()->nicename, "layla_h");
}

TEST_F(ProfileViewModelTest, PagesCollectPostsInOrderAndAnEmptyPageAddsNothing)
{
    // Eleven more posts for the viewer, twelve in all: a full first page and two on the second.
    QImage picture(8, 8, QImage::Format_RGB32);
    // An 8×8 image is encoded as JPEG once and used as the content of all eleven uploads.
    picture.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    int finished = 0;
    // Only completionFinishUpload is set, so each finished upload is counted once.
    UploadManager::shared().completion = nullptr;
    UploadManager::shared().completionFinishUpload = [&](std::optional<ActionError> error) {
        EXPECT_FALSE(error);
        ++finished;
    };
    // Uploads run one at a time, each awaited, so "post 0" is the oldest and "post 10" the newest
    // of the eleven.
    for (int i = 0; i < 11; ++i) {
        UploadManager::shared().upload(jpeg, QStringLiteral("post %1").arg(i), MediaTypeToUpload::image,
                                       MediaMimeTypeToUpload::image);
        ASSERT_TRUE(waitUntil([&] { return finished == i + 1; }, 20000));
    }
    UploadManager::shared().completionFinishUpload = nullptr;

    SocialProfileViewModel vm(kViewer);
    EXPECT_TRUE(vm.isOwnProfile());
    ASSERT_EQ(fetch(vm), std::nullopt);
    // The first page is full at ten posts.
    ASSERT_EQ(vm.arrayOfPosts().size(), 10u);
    EXPECT_EQ(vm.arrayOfPosts().front().s_body, "post 10") << "newest first, as the service sends them";
    // The model sends its current page number, so setting it to 2 makes the next fetch ask for
    // page 2.
    vm.setPageNumber(2);
    ASSERT_EQ(fetch(vm), std::nullopt);
    ASSERT_EQ(vm.arrayOfPosts().size(), 12u);
    // Index 10 is "post 0", the oldest upload; index 11 is the viewer's older post that was
    // already there.
    EXPECT_EQ(vm.arrayOfPosts()[10].s_body, "post 0");
    // Page 3 is requested and comes back empty, so the list stays at twelve.
    vm.setPageNumber(3);
    ASSERT_EQ(fetch(vm), std::nullopt);
    EXPECT_EQ(vm.arrayOfPosts().size(), 12u);
    EXPECT_EQ(requestsTo("social/profile").last().value("page").toString(), "3");

    // resetPosts empties the list and sets the page back to 1.
    vm.resetPosts();
    EXPECT_TRUE(vm.arrayOfPosts().empty());
    EXPECT_EQ(vm.pageNumber(), 1);
}

} // namespace
} // namespace lumo
