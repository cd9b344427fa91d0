// The follow lists opened from a profile's counters, against the local content service: who is
// listed, a row opening that user's profile on the list, and closing the list.
#include "social/follow/FollowingFollwersViewController.h"
#include "social/profile/ProfileScreenFixture.h"

#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "support/Wait.h"

#include <QtTest/QTest>

namespace lumo {
namespace {

using test::waitUntil;

using test::kKarwan;
using test::kLayla;

class FollowListsTest : public test::ProfileScreenFixture {
protected:
    // Every test here starts signed in.
    void SetUp() override
    {
        ProfileScreenFixture::SetUp();
        signIn();
    }

    /// The list presented over the window, once its rows are in.
    FollowingFollwersViewController *shownList()
    {
        settle(1.0);
        auto *presented = nav->presentedViewController();
        auto *listNav = qobject_cast<ui::NavigationController *>(presented);
        return listNav ? qobject_cast<FollowingFollwersViewController *>(listNav->topViewController()) : nullptr;
    }

    // Each section holds one row, so row 0 of every section is read; "?" marks a section whose
    // cell is not a list cell, keeping the mismatch visible in the comparison.
    QStringList rowNames(FollowingFollwersViewController *list)
    {
        QStringList names;
        for (int s = 0; s < list->tableView()->numberOfSections(); ++s) {
            auto *row = qobject_cast<FollowingFollwersCell *>(list->tableView()->cellForRow({s, 0}));
            names << (row ? row->userNameLabel()->text() : QStringLiteral("?"));
        }
        return names;
    }

    // The number of requests to social/profile so far, used to spot a reload.
    qsizetype profileRequests() { return requestsTo(QStringLiteral("social/profile")).size(); }
};

TEST_F(FollowListsTest, FollowersAndFollowingsListShowTheOtherSideOfEachRelation)
{
    ProfileViewController *profile = openProfile(kLayla);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("followersLabel")));
    FollowingFollwersViewController *followers = shownList();
    ASSERT_NE(followers, nullptr);
    EXPECT_EQ(followers->type, FollowingFollwersType::followers);
    // Row names appear in the order the service lists them.
    EXPECT_EQ(rowNames(followers), QStringList({"sandbox_viewer", "nour_s"})) << "who follows layla_h";
    EXPECT_EQ(qobject_cast<QLabel *>(navigationTitleLabel(followers->navigationController()))->text(), "Followers");
    EXPECT_TRUE(followers->closeButton()->isVisible());
    auto *first = qobject_cast<FollowingFollwersCell *>(followers->tableView()->cellForRow({0, 0}));
    auto *second = qobject_cast<FollowingFollwersCell *>(followers->tableView()->cellForRow({1, 0}));
    ASSERT_TRUE(first && second);
    // The first row, sandbox_viewer, shows no follow button.
    EXPECT_FALSE(first->followButton()->isVisible());
    // QRect::bottom is the last pixel row, so the gap is top minus bottom minus 1: with a bottom
    // of 99 and a next top of 104, the gap is 104 − 99 − 1 = 4.
    EXPECT_EQ(second->geometry().top() - first->geometry().bottom() - 1, 4) << "rows stand 4 apart";
    // Pictures are checked only when sample media are configured.
    if (!media.isEmpty()) {
        EXPECT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return !first->profileImageView()->image().isNull() && !second->profileImageView()->image().isNull();
        }, 20000)) << "each row shows the follower's picture";
    }
    tester.screenshot(QStringLiteral("profile_followers_en"));

    // The followers list is closed before the followings counter is tapped.
    ASSERT_TRUE(tester.tap(QStringLiteral("followCloseButton")));
    settle();
    ASSERT_TRUE(tester.tap(QStringLiteral("followingsLabel")));
    FollowingFollwersViewController *followings = shownList();
    ASSERT_NE(followings, nullptr);
    EXPECT_EQ(rowNames(followings), QStringList({"sandbox_viewer", "Lumo Team"})) << "whom layla_h follows";
    EXPECT_EQ(qobject_cast<QLabel *>(navigationTitleLabel(followings->navigationController()))->text(), "Followings");
}

TEST_F(FollowListsTest, ARowOpensThatProfileOnTheListAndComingBackRestoresTheList)
{
    ProfileViewController *profile = openProfile(kLayla);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("followersLabel")));
    FollowingFollwersViewController *list = shownList();
    ASSERT_NE(list, nullptr);
    auto *row = qobject_cast<FollowingFollwersCell *>(list->tableView()->cellForRow({1, 0}));
    ASSERT_NE(row, nullptr);
    // A click on the name leaves the list on top; only the picture below opens a profile.
    QTest::mouseClick(row->userNameLabel(), Qt::LeftButton);
    settle();
    EXPECT_EQ(list->navigationController()->topViewController(), list) << "only the picture opens a profile";

    // The profile is pushed on the list's own navigation controller, not on the window's.
    QTest::mouseClick(row->profileImageView(), Qt::LeftButton);
    settle();
    auto *opened = qobject_cast<ProfileViewController *>(list->navigationController()->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->socialProfileViewModel().userId(), 4) << "nour_s";
    // The close button hides while a profile is pushed on the list and returns after the pop.
    EXPECT_FALSE(list->closeButton()->isVisible());

    list->navigationController()->popViewController(false);
    settle();
    EXPECT_TRUE(list->closeButton()->isVisible());
    EXPECT_EQ(qobject_cast<QLabel *>(navigationTitleLabel(list->navigationController()))->text(), "Followers");
}

TEST_F(FollowListsTest, AnEmptyListClosesAndTheProfileReloadsFromPageOne)
{
    ProfileViewController *profile = openProfile(kKarwan);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("followersLabel")));
    FollowingFollwersViewController *list = shownList();
    ASSERT_NE(list, nullptr);
    // This user has no followers, so the list has no sections.
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);

    int announcements = 0;
    // The context object ties the connection to this test's scope, so the lambda's reference
    // captures are never used after the test returns.
    QObject context;
    QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, &context,
                     [&](const QString &name) { announcements += name == QLatin1String("updateProfileSocialWall"); });
    // The baseline that the reload below must raise by exactly one.
    const qsizetype before = profileRequests();
    ASSERT_TRUE(tester.tap(QStringLiteral("followCloseButton")));
    settle();
    // Closing posts the update once, dismisses the list and leaves the profile on top, which then
    // reloads with one item from page 1.
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(nav->topViewController(), profile);
    ASSERT_TRUE(waitUntil([&] { return profileRequests() == before + 1; }, 20000)) << "the profile loads again";
    ASSERT_TRUE(waitUntil([&] { return profile->collectionView()->numberOfItems(0) == 1; }, 20000));
    EXPECT_EQ(profile->socialProfileViewModel().pageNumber(), 1);
}

TEST_F(FollowListsTest, ARelationWithoutSummaryShowsAnEmptyRowAndOpensProfileZero)
{
    // A default-constructed relation, with none of its fields filled.
    MyFollowingsFollowers::MyFollowingData bare;
    // The list is built straight from the given data rather than opened from a profile.
    opener->navigate(ControllerType::followingsFollowers{FollowingFollwersType::following, {bare}});
    FollowingFollwersViewController *list = shownList();
    ASSERT_NE(list, nullptr);
    auto *row = qobject_cast<FollowingFollwersCell *>(list->tableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    // With no data, the row shows an empty name and no picture, and its picture opens the profile
    // of user 0.
    EXPECT_EQ(row->userNameLabel()->text(), "");
    EXPECT_TRUE(row->profileImageView()->image().isNull());
    QTest::mouseClick(row->profileImageView(), Qt::LeftButton);
    settle();
    auto *opened = qobject_cast<ProfileViewController *>(list->navigationController()->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->socialProfileViewModel().userId(), 0);
}

} // namespace
} // namespace lumo
