// Two posts on their way at once, from two composers of the application's window: the wall's in
// the Home tab, and the one of the wall opened from the viewer's profile. Each composer hears how
// its own post ended, so neither is left locked without a way back.
#include "social/composer/ComposerFixture.h"

#include "platform/store/DefaultsStore.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/root/MainTabbarController.h"
#include "shell/root/RootLookups.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/composer/PostTextView.h"
#include "social/profile/ProfileViewController.h"
#include "social/wall/SocialWallViewController.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::waitUntil;

constexpr qint64 kViewer = 1;
constexpr const char *kRefusal = "Not this one, says the service.";

/// How the service answers the post sent first, from the Home tab.
struct FirstPost {
    const char *name;
    bool refused;
};

class OvertakenComposerTest : public test::ComposerFixture, public ::testing::WithParamInterface<FirstPost> {
protected:
    void SetUp() override
    {
        test::ComposerFixture::SetUp();
        DefaultsStore::standard().setValue(QStringLiteral("id"), kViewer);
        DefaultsStore::standard().setValue(QStringLiteral("userNicName"), QStringLiteral("viewer"));
        api.respond({200, "{}"});
        api.on(QStringLiteral("/new_system/api/v1/listSocials"),
               Reply{200, R"({"data":[{"s_id":7,"s_type":"text","s_body":"On the wall","user":{"id":2}}]})"});
        api.on(QStringLiteral("/new_system/api/v1/social/profile"),
               Reply{200, R"({"id":1,"nicename":"viewer","posts_count":1,
                              "posts":{"data":[{"s_id":9,"s_type":"text","s_body":"Mine","user":{"id":1}}]}})"});
        // The post from the profile's wall is taken; the one from the Home tab as the case says.
        const bool refuseFirst = GetParam().refused;
        api.on(QStringLiteral("/new_system/api/v1/addSocialPost"), [refuseFirst](const test::RecordedRequest &r) {
            // Kept back until the test releases it, so that both posts are out at once.
            Reply reply = refuseFirst && r.body.contains("From home")
                              ? Reply{200, QByteArray(R"({"code":"error","message":")") + kRefusal + "\"}"}
                              : Reply{200, R"({"code":"done"})"};
            reply.held = true;
            return reply;
        });
        // The application's own window: the root navigation around the tab bar.
        root = makeRootNavigationController();
        window->setRootViewController(root);
        settle(MainTabbarController::kReorderDelay + 0.5);
        tabs = qobject_cast<MainTabbarController *>(root->viewControllers().value(0));
        ASSERT_NE(tabs, nullptr);
    }

    /// The top screen the viewer sees now: that of the last presented navigation, else the root's.
    ui::ViewController *topScreen() const
    {
        ui::ViewController *shown = root;
        while (shown->presentedViewController())
            shown = shown->presentedViewController();
        auto *nav = qobject_cast<ui::NavigationController *>(shown);
        return nav ? nav->topViewController() : shown;
    }

    /// Taps the wall's composer box, picks a picture, types `text` and taps Post.
    AddSocialWallViewController *composeAndPost(const QString &text)
    {
        if (!tester.tap(QStringLiteral("addPostButton")))
            return nullptr;
        settle();
        auto *composer = qobject_cast<AddSocialWallViewController *>(topScreen());
        if (!composer || !tester.tap(QStringLiteral("addImagePost")))
            return nullptr;
        settle(0.1);
        if (!composer->mediaToBeUpload || !tester.type(QStringLiteral("growingTextField"), text)
            || !tester.tap(QStringLiteral("addPostButton")))
            return nullptr;
        return composer;
    }

    ui::NavigationController *root = nullptr;
    MainTabbarController *tabs = nullptr;
};

TEST_P(OvertakenComposerTest, EachComposerHearsHowItsOwnPostEnded)
{
    // Home tab: the wall, as the side menu opens it, and its composer sends a post.
    auto *homeWall = new SocialWallViewController;
    root->pushViewController(homeWall, false);
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return homeWall->tableView()->numberOfSections() == 1;
    }, 20000));
    settle();
    QPointer<AddSocialWallViewController> first = composeAndPost(QStringLiteral("From home"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([&] { return api.count(QStringLiteral("/new_system/api/v1/addSocialPost")) == 1; }, 20000));
    EXPECT_TRUE(first->isUploading());
    EXPECT_TRUE(first->hidesBackButton());

    // The viewer's own profile opens over the composer, as the router opens every profile; a post
    // there opens the profile's wall, whose composer sends a second post.
    first->navigate(ControllerType::socialProfile{kViewer});
    settle();
    QPointer<ProfileViewController> profile = qobject_cast<ProfileViewController *>(root->topViewController());
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return profile->collectionView()->numberOfItems(0) == 1;
    }, 20000));
    settle();
    QTest::mouseClick(profile->collectionView()->cellForItem({0, 0}), Qt::LeftButton);
    settle();
    ASSERT_NE(qobject_cast<SocialWallViewController *>(topScreen()), nullptr);
    QPointer<AddSocialWallViewController> second = composeAndPost(QStringLiteral("From the profile"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second.data(), first.data());
    ASSERT_TRUE(waitUntil([&] { return api.count(QStringLiteral("/new_system/api/v1/addSocialPost")) == 2; }, 20000));

    // Both posts are out; the service answers them now.
    api.release();
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return !second;
    }, 30000)) << "the published post's composer closes";
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return !first || !first->isUploading();
    }, 30000)) << "the overtaken composer hears how its post ended";
    settle();

    if (!GetParam().refused) {
        // Published: the first composer leaves from under the screens the viewer went on to.
        EXPECT_FALSE(first);
        EXPECT_EQ(wallUpdates, 2);
        EXPECT_EQ(root->topViewController(), profile.data());
        EXPECT_NE(qobject_cast<SocialWallViewController *>(topScreen()), nullptr) << "the profile's wall stays";
        EXPECT_TRUE(test::presentedAlerts(window.get()).isEmpty());
        return;
    }
    ASSERT_TRUE(first) << "a refused post keeps its composer";
    EXPECT_FALSE(first->hidesBackButton()) << "a way back";
    EXPECT_TRUE(first->addPostBottomBarView->addPostButton->isEnabled());
    EXPECT_TRUE(first->addPostBottomBarView->addImagePost->isEnabled());
    EXPECT_EQ(first->growingTextField()->toPlainText(), QStringLiteral("From home"));
    EXPECT_TRUE(first->mediaToBeUpload.has_value());
    EXPECT_EQ(wallUpdates, 1) << "only the published post reloads the wall";

    // Back from the profile's wall and the profile, the viewer finds the composer saying why its
    // post is not out.
    ASSERT_TRUE(tester.tap(QStringLiteral("wallCloseButton")));
    settle();
    ASSERT_TRUE(tester.tap(QStringLiteral("navigationBackButton")));
    settle();
    EXPECT_EQ(topScreen(), first.data());
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first()->isVisible());
    EXPECT_EQ(alerts.first()->message(), QString::fromLatin1(kRefusal));
}

INSTANTIATE_TEST_SUITE_P(FirstPostAnswered, OvertakenComposerTest,
                         ::testing::Values(FirstPost{"Refused", true}, FirstPost{"Published", false}),
                         [](const ::testing::TestParamInfo<FirstPost> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo
