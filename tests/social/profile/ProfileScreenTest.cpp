// The profile screen driven by a viewer against the local content service: the head, counters and
// grid, following, the own profile, the login prompt and the faults of a first load and of a
// further page.
#include "social/profile/ProfileScreenFixture.h"

#include "core/digest/Digest.h"
#include "core/user/LanguageManager.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/support/ScreenFixture.h"
#include "shell/support/ShellSandbox.h"
#include "social/profile/ProfileInfoView.h"
#include "social/wall/SocialWallViewController.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtGui/QTextDocument>

#include <algorithm>

namespace lumo {
namespace {

using test::waitUntil;

/// A counter label's text as a viewer reads it: "2 Followers".
QString counter(const QLabel *label)
{
    // Label text may hold markup, so it is parsed as HTML and read back as plain text;
    // simplified() then folds any line break or run of spaces between the number and the word into
    // one space, giving e.g. "2 Followers".
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().simplified();
}

using ProfileScreenTest = test::ProfileScreenFixture;
using test::kKarwan;
using test::kLayla;
using test::kViewer;

// Karwan is opened on top of a screen whose bar already shows a title, so the test can check that
// his name replaces that title rather than appearing beside it.
TEST_F(ProfileScreenTest, SomeoneElsesProfileIsFollowedAndUnfollowedWithItsCounter)
{
    signIn();
    setNavigationTitle(nav, QStringLiteral("Comments")); // the opener's own title, as a comments screen has
    // Karwan has one post, follows one user and has no followers, which the counters below read
    // back.
    ProfileViewController *profile = openProfile(kKarwan);
    ASSERT_NE(profile, nullptr);
    ProfileInfoView *head = profile->profileInfoView();
    EXPECT_EQ(head->userNameInfoLabel()->text(), "karwan");
    EXPECT_EQ(head->followMeButton()->text(), "Follow me");
    EXPECT_TRUE(head->followMeButton()->isVisible());
    EXPECT_EQ(head->messageButton()->text(), "Send message");
    EXPECT_EQ(counter(profile->socialProfileView()->postsLabel()), "1 Posts");
    EXPECT_EQ(counter(profile->socialProfileView()->followersLabel()), "0 Followers");
    EXPECT_EQ(counter(profile->socialProfileView()->followingsLabel()), "1 Followings");
    // Section 0 of the grid has one cell per post, so its count agrees with the "1 Posts" counter.
    EXPECT_EQ(profile->collectionView()->numberOfItems(0), 1);
    QWidget *title = navigationTitleLabel(nav);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(title)->text(), "karwan") << "the bar shows whose profile this is";
    // Count the visible labels in the bar that carry the title's object name; exactly one means
    // the opener's "Comments" label no longer shows under Karwan's.
    int titles = 0;
    for (QLabel *label : nav->navigationBar()->findChildren<QLabel *>(QStringLiteral("navigationTitleLabel")))
        titles += label->isVisible();
    EXPECT_EQ(titles, 1) << "the opener's title is gone";
    // Nothing overlaps: the head, the counters and the grid follow one another down the screen.
    EXPECT_LE(head->geometry().bottom(), profile->socialProfileView()->geometry().top());
    EXPECT_LE(profile->socialProfileView()->geometry().bottom(), profile->collectionView()->geometry().top());
    EXPECT_TRUE(picturesShown(profile));
    tester.screenshot(QStringLiteral("profile_other_en"));

    // The first tap sends a follow; the button is disabled at once and enabled again only when the
    // reply has been applied, so the wait below ends after the text and counter have changed.
    ASSERT_TRUE(tester.tap(QStringLiteral("followMeButton")));
    EXPECT_FALSE(head->followMeButton()->isEnabled()) << "sent: a second tap waits for the reply";
    ASSERT_TRUE(waitUntil([&] { return head->followMeButton()->isEnabled(); }, 20000));
    EXPECT_EQ(head->followMeButton()->text(), "UnFollow me");
    EXPECT_EQ(counter(profile->socialProfileView()->followersLabel()), "1 Followers");
    // Exactly one request proves the tap did not send twice.
    EXPECT_EQ(requestsTo("social/following_action").size(), 1);

    // The second tap on the same button now sends the opposite action, since the button's text and
    // action follow the profile's followed state.
    ASSERT_TRUE(tester.tap(QStringLiteral("followMeButton")));
    ASSERT_TRUE(waitUntil([&] { return head->followMeButton()->text() == "Follow me"; }, 20000));
    EXPECT_EQ(counter(profile->socialProfileView()->followersLabel()), "0 Followers");
    // The service's log keeps each request's query, so the last entry shows which action the tap
    // sent.
    EXPECT_EQ(requestsTo("social/following_action").last().value("action").toString(), "unfollow");

    // A refused follow shows the error and changes nothing.
    control({{"fail", QJsonArray{"social/following_action"}}});
    // With the route set to fail, the tap reaches the service and the reply is an error.
    ASSERT_TRUE(tester.tap(QStringLiteral("followMeButton")));
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    EXPECT_EQ(test::presentedAlerts(window.get()).first()->title(), "Error");
    // Both the text and the counter still read as before the tap, so nothing was applied before
    // the reply came back.
    EXPECT_EQ(head->followMeButton()->text(), "Follow me");
    EXPECT_EQ(counter(profile->socialProfileView()->followersLabel()), "0 Followers");
}

TEST_F(ProfileScreenTest, ArabicProfileIsMirroredAndTranslated)
{
    // The language is chosen before sign-in and before the screen is built, so the screen is laid
    // out right to left from the start.
    useLanguage(QStringLiteral("ar"));
    signIn();
    ProfileViewController *profile = openProfile(kLayla);
    ASSERT_NE(profile, nullptr);
    settle(0.5);
    ProfileInfoView *head = profile->profileInfoView();
    // The viewer follows Layla, so the button offers to unfollow; this text stays untranslated in
    // the Arabic screen.
    EXPECT_EQ(head->followMeButton()->text(), "UnFollow") << "the viewer follows layla_h";
    // The counter's word comes from the localization table, and the next check proves the table
    // really translates it, so this match cannot pass on English text.
    EXPECT_EQ(counter(profile->socialProfileView()->followersLabel()),
              QStringLiteral("2 ") + Localization::shared().text("Followers"));
    EXPECT_NE(Localization::shared().text("Followers"), "Followers");
    // Right to left: the follow button (first in reading order) sits right of the message button,
    // and the posts counter is the rightmost.
    EXPECT_GT(head->followMeButton()->x(), head->messageButton()->x());
    EXPECT_GT(profile->socialProfileView()->postsLabel()->x(), profile->socialProfileView()->followingsLabel()->x());
    EXPECT_TRUE(picturesShown(profile));
    tester.screenshot(QStringLiteral("profile_other_ar"));
}

TEST_F(ProfileScreenTest, OwnProfileOffersTheConversationsInsteadOfFollowing)
{
    signIn();
    ProfileViewController *profile = openProfile(kViewer);
    ASSERT_NE(profile, nullptr);
    // A viewer cannot follow themselves, so the follow button is hidden and the message button
    // leads to all their conversations.
    EXPECT_TRUE(profile->profileInfoView()->followMeButton()->isHidden());
    EXPECT_EQ(profile->profileInfoView()->messageButton()->text(), "My messages");
    EXPECT_TRUE(picturesShown(profile));
    tester.screenshot(QStringLiteral("profile_own_en"));
    ASSERT_TRUE(tester.tap(QStringLiteral("messageButton")));
    settle();
    // The screen pushed by the tap is identified by its object name.
    EXPECT_EQ(nav->topViewController()->objectName(), "SocialMessageViewController");
}

TEST_F(ProfileScreenTest, MessageOpensTheChatWithThatUser)
{
    signIn();
    ProfileViewController *profile = openProfile(kKarwan);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("messageButton")));
    settle();
    EXPECT_EQ(nav->topViewController()->objectName(), "UserMessageViewController");
    // The chat pushed by the tap is titled with the other user's name.
    EXPECT_EQ(nav->topViewController()->title(), "karwan");
}

TEST_F(ProfileScreenTest, LoggedOutViewerGetsTheLoginPromptAndNoRequest)
{
    // There is no signIn here, so the viewer is logged out when the profile opens.
    ProfileViewController *profile = openProfile(kLayla, false);
    ASSERT_NE(profile, nullptr);
    settle(1.0);
    // The login prompt is the main stack view; it shows while the head and the grid stay hidden.
    ASSERT_TRUE(profile->mainStackView);
    EXPECT_TRUE(profile->mainStackView->isVisible());
    EXPECT_FALSE(profile->profileInfoView()->isVisible());
    EXPECT_FALSE(profile->collectionView()->isVisible());
    // Nor when the profiles are asked to reload.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUpdateProfileSocialWallNotification));
    settle(0.5);
    // Neither the profile page nor the viewer's own record is asked for.
    EXPECT_TRUE(requestsTo("social/profile").isEmpty());
    EXPECT_TRUE(requestsTo("myInfo").isEmpty());
    EXPECT_FALSE(profile->profileInfoView()->isVisible());
}

TEST_F(ProfileScreenTest, AFailedFirstLoadOffersARetryThatLoadsOnce)
{
    signIn();
    // The profile route fails before the screen opens, so the very first page fails.
    control({{"fail", QJsonArray{"social/profile"}}});
    ProfileViewController *profile = openProfile(kLayla, false);
    ASSERT_NE(profile, nullptr);
    // Each poll moves the tester's clock on by 0.01 s; the retry button belongs to the shared
    // illustration manager and exists only once the failure illustration has been shown.
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return IllustrationManager::shared().button() && IllustrationManager::shared().button()->isVisible();
    }, 20000));
    EXPECT_EQ(IllustrationManager::shared().label()->text(), "Something wen't wrong, try again please.");
    EXPECT_FALSE(profile->profileInfoView()->isVisible());

    // The reset clears the failure rule, so the retried request succeeds.
    control({{"reset", true}});
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    // Layla has two posts, so after one tap the grid and the counter both read two.
    ASSERT_TRUE(loaded(profile));
    EXPECT_EQ(profile->collectionView()->numberOfItems(0), 2);
    EXPECT_EQ(counter(profile->socialProfileView()->postsLabel()), "2 Posts");
}

TEST_F(ProfileScreenTest, AFailedFurtherPageIsAskedForAgain)
{
    signIn();
    ProfileViewController *profile = openProfile(kLayla);
    ASSERT_NE(profile, nullptr);
    // The failure is set only after the first page has loaded, so only the request for the next
    // page fails.
    control({{"fail", QJsonArray{"social/profile"}}});
    // Scrolling to the end makes the footer ask for the next page.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    // Page 2 was asked for, but the model's page number stays at 1, so a failed page does not
    // count as loaded and the next scroll asks for page 2 again.
    EXPECT_EQ(requestsTo("social/profile").last().value("page").toString(), "2");
    EXPECT_EQ(profile->socialProfileViewModel().pageNumber(), 1);
    EXPECT_EQ(profile->collectionView()->numberOfItems(0), 2) << "the posts shown stay";
    // Button 0 of the error alert dismisses it.
    test::tapAlertButton(tester, test::presentedAlerts(window.get()).first(), 0);
    settle(0.5);
    // A footer that is no longer loading can start another request when the list is scrolled
    // again.
    ASSERT_FALSE(ui::LoadMoreFooter::of(profile->collectionView())->isLoading()) << "the footer can ask again";

    control({{"reset", true}});
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
    // (The reset empties the service's request log.)
    ASSERT_TRUE(waitUntil([&] { return requestsTo("social/profile").size() == 1; }, 20000));
    EXPECT_EQ(requestsTo("social/profile").last().value("page").toString(), "2") << "the failed page again";
    // Layla has no second page: an empty page is not passed over either.
    ASSERT_TRUE(waitUntil([&] { return !ui::LoadMoreFooter::of(profile->collectionView())->isLoading(); }, 20000));
    EXPECT_EQ(profile->socialProfileViewModel().pageNumber(), 1);
    EXPECT_EQ(profile->collectionView()->numberOfItems(0), 2);
    // Because an empty page does not advance the page number, a further scroll asks for page 2
    // once more.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("social/profile").size() == 2; }, 20000));
    EXPECT_EQ(requestsTo("social/profile").last().value("page").toString(), "2");
}

TEST_F(ProfileScreenTest, AVideoPostsTileKeepsItsPlaceholderAndNeverFetchesTheVideo)
{
    signIn();
    ProfileViewController *profile = openProfile(kViewer);
    ASSERT_NE(profile, nullptr);
    const auto &posts = profile->socialProfileViewModel().arrayOfPosts();
    // The first post in the model that is a video; the grid shows posts in the model's order.
    const auto video = std::find_if(posts.begin(), posts.end(), [](const Profile::Data &p) { return p.isVideo(); });
    ASSERT_NE(video, posts.end()) << "the viewer's \"Trailer night\" is a video";
    // Only the path of the video's address is kept, which is the form used to look its requests up
    // in the service's log.
    const QString address = QUrl(video->s_content.value_or(QString())).path();
    ASSERT_FALSE(address.isEmpty());
    // The tile's index is the video's offset in the posts array, since item i of section 0 shows
    // post i.
    auto *tile = qobject_cast<SocialProfileCell *>(profile->collectionView()->cellForItem({0, int(video - posts.begin())}));
    ASSERT_NE(tile, nullptr);
    // Let every picture the grid asked for arrive (or fail).
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return ui::RemoteImageLoader::shared().downloadsInFlight() == 0;
    }, 20000));
    // Nothing was requested at the video's path, the tile's picture is still empty, and the video
    // icon marks the tile.
    EXPECT_TRUE(requestsTo(address).isEmpty()) << "the video was fetched as a picture";
    EXPECT_TRUE(tile->postImageView()->image().isNull());
    EXPECT_TRUE(tile->containerVideoIcon()->isVisible());
}

TEST_F(ProfileScreenTest, APostOpensTheProfilesWallAndClosingItReloadsTheProfile)
{
    signIn();
    ProfileViewController *profile = openProfile(kLayla);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->collectionView()->numberOfItems(0), 2);
    // The id of the first post, or -1 if it has none; the wall must start from this post even
    // though the second tile is clicked.
    const qint64 firstPost = profile->socialProfileViewModel().arrayOfPosts().front().s_id.value_or(-1);
    ui::CollectionViewCell *second = profile->collectionView()->cellForItem({0, 1});
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
    settle();
    // The wall is presented full screen inside its own navigation controller, on top of the
    // profile's.
    auto *wallNav = qobject_cast<ui::NavigationController *>(nav->presentedViewController());
    ASSERT_NE(wallNav, nullptr);
    EXPECT_EQ(wallNav->modalPresentationStyle(), ui::ModalPresentationStyle::FullScreen);
    auto *wall = qobject_cast<SocialWallViewController *>(wallNav->topViewController());
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->isLoadFromProfile);
    // The wall receives the profile's two posts, in the profile's order.
    ASSERT_EQ(wall->viewModel->arrayOfScialWallData.size(), 2u);
    EXPECT_EQ(wall->viewModel->arrayOfScialWallData.front()->socialId(), firstPost) << "the wall starts at the first post";
    EXPECT_EQ(wall->viewModel->arrayOfScialWallData.front()->data.user->nicename, "layla_h");

    // The number of profile requests is taken before closing, so the reload after closing shows up
    // as exactly one more request.
    const qsizetype pagesBefore = requestsTo("social/profile").size();
    ASSERT_TRUE(tester.tap(QStringLiteral("wallCloseButton")));
    settle();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("social/profile").size() == pagesBefore + 1; }, 20000));
    // The reload starts again from page 1.
    EXPECT_EQ(requestsTo("social/profile").last().value("page").toString(), "1");
    // The grid goes back to two items, not four, so the reloaded page replaces the posts instead
    // of adding to them.
    ASSERT_TRUE(waitUntil([&] { return profile->collectionView()->numberOfItems(0) == 2; }, 20000)) << "no post twice";
}

} // namespace
} // namespace lumo
