// The profile's further pages against a scripted service: a page whose posts were all listed
// already (new posts moved the pages on) is passed, not asked for again and again, and a refresh
// lets no further page be asked before its own first page is back.
#include "shell/support/ScriptedScreenFixture.h"

#include "core/user/UserManager.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "social/profile/ProfileViewController.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::waitUntil;

/// A profile whose posts on this page are `ids`, in order.
QByteArray profilePage(const QList<int> &ids, bool more)
{
    QJsonArray posts;
    for (int id : ids)
        posts.append(QJsonObject{{"s_id", id}, {"s_type", "text"}, {"s_body", QStringLiteral("Post %1").arg(id)}});
    QJsonObject page{{"data", posts}};
    page.insert("next_page_url", more ? QJsonValue(QStringLiteral("next")) : QJsonValue());
    return QJsonDocument(QJsonObject{{"id", 2}, {"nicename", "layla_h"}, {"posts_count", 30}, {"posts", page}})
        .toJson(QJsonDocument::Compact);
}

QList<int> range(int from, int downTo)
{
    QList<int> out;
    for (int id = from; id >= downTo; --id)
        out << id;
    return out;
}

class ProfilePagingTest : public test::ScriptedScreenFixture {
protected:
    QStringList pagesAsked() const { return pagesAskedAt(QLatin1String("social/profile")); }

    /// Opens the profile and waits until its first page of ten posts is listed.
    void openProfileWithFirstPage(ui::CollectionView *&grid)
    {
        opener->navigate(ControllerType::socialProfile{2});
        auto *profile = qobject_cast<ProfileViewController *>(nav->topViewController());
        ASSERT_NE(profile, nullptr);
        grid = profile->collectionView();
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return grid->numberOfItems(0) == 10;
        }, 20000));
        settle();
    }
};

TEST_F(ProfilePagingTest, APageOfPostsAlreadyListedIsPassedAndTheNextOneAsked)
{
    api.on(QStringLiteral("/new_system/api/v1/social/profile"), [](const auto &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        // Ten posts were published after page 1 was read: page 2 now holds page 1's posts.
        if (page <= 2)
            return Reply{200, profilePage(range(30, 21), true)};
        return Reply{200, profilePage(page == 3 ? range(20, 11) : QList<int>{}, page == 3)};
    });
    ui::CollectionView *grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(openProfileWithFirstPage(grid));

    const auto scrollForPage = [&](int asked) {
        ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
        ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == asked; }, 20000));
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return !ui::LoadMoreFooter::of(grid)->isLoading();
        }, 20000));
        settle();
    };
    scrollForPage(2);
    EXPECT_EQ(grid->numberOfItems(0), 10) << "no post twice";
    scrollForPage(3);
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid->numberOfItems(0), 20);

    // An empty page is still asked for again: posts may reach it later.
    scrollForPage(4);
    scrollForPage(5);
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2", "3", "4", "4"}));
}

TEST_F(ProfilePagingTest, ScrollingWhileARefreshedProfileLoadsAsksNoFurtherPage)
{
    api.on(QStringLiteral("/new_system/api/v1/social/profile"), [&](const auto &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        return Reply{200, page == 1 ? profilePage(range(30, 21), true) : profilePage(range(20, 11), false)};
    });
    ui::CollectionView *grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(openProfileWithFirstPage(grid));

    // Closing the profile's wall starts the posts again; the grid is empty while the first page
    // is on its way.
    api.hold();
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUpdateProfileSocialWallNotification));
    ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == 2; }, 20000));
    ASSERT_EQ(grid->numberOfItems(0), 0);
    tester.scrollToEnd(QStringLiteral("profileCollectionView"));
    settle();
    api.release();
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return grid->numberOfItems(0) == 10;
    }, 20000));
    settle();
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "1"})) << "no further page before the first";

    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return grid->numberOfItems(0) == 20;
    }, 20000));
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "1", "2"}));
}

TEST_F(ProfilePagingTest, ARefreshDropsTheCompletionOfTheLoadItReplaced)
{
    const QString myInfo = QStringLiteral("/new_system/api/v1/myInfo");
    const QString profilePath = QStringLiteral("/new_system/api/v1/social/profile");
    int records = 0;
    int firstPages = 0;
    api.on(myInfo, [&](const auto &) {
        ++records;
        const QJsonObject data{{"id", 1}, {"nicename", QStringLiteral("viewer %1").arg(records)}};
        Reply reply{200, QJsonDocument(QJsonObject{{"code", "done"}, {"data", data}}).toJson(QJsonDocument::Compact)};
        // The first load's own record stays out until the profile was refreshed.
        reply.held = records == 1;
        return reply;
    });
    api.on(profilePath, [&](const auto &r) {
        const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
        firstPages += page == 1 ? 1 : 0;
        Reply reply{200, page == 1 ? profilePage(range(30, 21), true) : profilePage(range(20, 11), false)};
        // The refreshed first page is slow: it comes back only when the test lets it.
        reply.held = page == 1 && firstPages == 2;
        return reply;
    });
    opener->navigate(ControllerType::socialProfile{2});
    auto *profile = qobject_cast<ProfileViewController *>(nav->topViewController());
    ASSERT_NE(profile, nullptr);
    ui::CollectionView *grid = profile->collectionView();
    ASSERT_TRUE(waitUntil([&] { return api.count(myInfo) == 1; }, 20000));

    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUpdateProfileSocialWallNotification));
    ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == 2; }, 20000));
    // The replaced load's record lands while the refreshed first page is out; the viewer scrolls.
    api.release(myInfo);
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return UserManager::shared().userNicName() == QLatin1String("viewer 1");
    }, 20000));
    settle();
    tester.scrollToEnd(QStringLiteral("profileCollectionView"));
    settle();

    api.release(profilePath);
    const SocialProfileViewModelType &posts = profile->socialProfileViewModel();
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return profile->profileInfoView()->isVisible() && !posts.arrayOfPosts().empty();
    }, 20000));
    settle();
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "1"})) << "no further page before the refreshed first";

    const qsizetype asked = pagesAsked().size();
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("profileCollectionView")));
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        return pagesAsked().size() > asked && !ui::LoadMoreFooter::of(grid)->isLoading();
    }, 20000));
    settle();
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "1", "2"}));
    QList<qint64> listed;
    for (const Profile::Data &post : posts.arrayOfPosts())
        listed << post.s_id.value_or(0);
    QList<qint64> expected;
    for (int id : range(30, 11))
        expected << id;
    EXPECT_EQ(listed, expected) << "posts 11-20 are listed after 21-30";
    EXPECT_EQ(grid->numberOfItems(0), 20);
}

} // namespace
} // namespace lumo
