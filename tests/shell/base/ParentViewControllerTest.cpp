#include "account/login/LoginViewController.h"
#include "browse/home/HomeViewController.h"
#include "browse/series/SeriesViewController.h"
#include "support/ScriptedService.h"
#include "platform/ui/components/AnimationView.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/Interaction.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/LottieManager.h"
#include "shell/root/ShellFixture.h"
#include "support/Wait.h"

#include <QtNetwork/QTcpServer>
#include <QtWidgets/QScrollArea>

using namespace lumo;
using lumo::test::ScriptedService;
using lumo::test::ShellFixture;

namespace {

/// Points the connectivity probe at a local address for the life of the object.
class ProbeTarget {
public:
    explicit ProbeTarget(const QString &url) { qputenv("LUMO_PROBE_URL", url.toUtf8()); }
    ~ProbeTarget() { qputenv("LUMO_PROBE_URL", ShellFixture::closedLocalUrl().toUtf8()); }
};

QString closedPortUrl() { return ShellFixture::closedLocalUrl(); }

class ParentScreen : public ShellFixture {
protected:
    /// A plain screen pushed on the root navigation controller (not a tab root).
    ParentViewController *pushScreen()
    {
        auto *screen = new ParentViewController;
        screen->setObjectName(QStringLiteral("pushedScreen"));
        rootNavigation()->pushViewController(screen, false);
        return screen;
    }

    static ui::NavigationController *rootNavigation()
    {
        return qobject_cast<ui::NavigationController *>(window()->rootViewController());
    }

    static QWidget *tabsView() { return mainTabBarController()->view(); }

    /// Lets the home tab's own first load run its course (its load gate finds no connection, as
    /// the fixture's probe address refuses), so that it does not act in the middle of a test.
    void settleHome()
    {
        // The home sets itself up a turn after appearing, by way of a background worker. Its load
        // gate must be scheduled before the clock moves here; one scheduled later would start on
        // the test's own advance, find the test's reachable probe and end the overlay under test.
        auto *home = mainTabBarController()->findChild<HomeViewController *>();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(lumo::test::waitUntil([home] { return home->homeTableViewHeader() != nullptr; }));
        tester.advance(ParentViewController::kLoadGateDelay);
        ASSERT_TRUE(lumo::test::waitUntil([] {
            auto *label = IllustrationManager::shared().label();
            return label && label->parentWidget();
        }));
        lumo::test::drainEvents();
        LottieManager::shared().hide();
        ui::setUserInteractionEnabled(tabsView(), true);
    }

    /// Whether the loading overlay's animation is in `view`.
    static bool loadingShownIn(QWidget *view)
    {
        ui::AnimationView *animation = LottieManager::shared().animationView();
        return animation && animation->parentWidget() == view;
    }

    static bool emptyStateShownIn(QWidget *view)
    {
        auto *label = IllustrationManager::shared().label();
        return label && label->parentWidget() == view;
    }
};

struct GateCase {
    const char *name;
    bool tabRoot;
    bool reachable;
    bool isShowTV;
};

class LoadGate : public ParentScreen, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LoadGate, RunsTheLoadOrShowsNoConnection)
{
    const GateCase c = GetParam();
    store.setValue(QStringLiteral("isShowTV"), c.isShowTV);
    launchAndReorder();
    ASSERT_NO_FATAL_FAILURE(settleHome());
    ScriptedService server;
    server.respond({.status = 404, .body = "<html/>", .contentType = "text/html"}); // any answer counts
    ProbeTarget probe(c.reachable ? server.baseUrl() : closedPortUrl());
    MainTabbarController *tabs = mainTabBarController();
    ParentViewController *screen = c.tabRoot ? qobject_cast<ParentViewController *>(tabs->viewControllers().value(1))
                                             : pushScreen();
    ASSERT_NE(screen, nullptr);
    // Start from a hidden bar, as before the home screen's start-up chain shows it (the home
    // screen itself shows it when a screen is pushed over it).
    tabs->setTabBarHidden(true);

    int loads = 0;
    ParentViewController *loaded = nullptr;
    screen->checkInternetConnection([&](ParentViewController *s) {
        ++loads;
        loaded = s;
    });
    // Only a tab root stops its tab bar controller taking touches.
    EXPECT_EQ(ui::isUserInteractionEnabled(tabsView()), !c.tabRoot);

    tester.advance(0.69);
    EXPECT_FALSE(loadingShownIn(rootNavigation()->view()));
    tester.advance(0.02);
    // The overlay covers the whole window's root, bars included.
    EXPECT_TRUE(loadingShownIn(rootNavigation()->view()));

    ASSERT_TRUE(lumo::test::waitUntil([&] { return loads > 0 || emptyStateShownIn(screen->view()); }));
    lumo::test::drainEvents();

    if (c.reachable) {
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(loaded, screen);
        // The gate leaves the overlay and the blocked touches to the screen's own load.
        EXPECT_TRUE(loadingShownIn(rootNavigation()->view()));
        EXPECT_EQ(ui::isUserInteractionEnabled(tabsView()), !c.tabRoot);
        EXPECT_FALSE(emptyStateShownIn(screen->view()));
        EXPECT_TRUE(tabs->isTabBarHidden());
    } else {
        EXPECT_EQ(loads, 0);
        EXPECT_TRUE(emptyStateShownIn(screen->view()));
        EXPECT_EQ(IllustrationManager::shared().label()->text(), QStringLiteral("No internet connection"));
        EXPECT_FALSE(loadingShownIn(rootNavigation()->view()));
        EXPECT_TRUE(ui::isUserInteractionEnabled(tabsView()));
        // The bar is shown whichever screen ran the gate, but only when live TV is offered.
        EXPECT_EQ(tabs->isTabBarHidden(), !c.isShowTV);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LoadGate,
                         ::testing::Values(GateCase{"TabRootReachable", true, true, true},
                                           GateCase{"TabRootOffline", true, false, true},
                                           GateCase{"TabRootOfflineWithoutTV", true, false, false},
                                           GateCase{"PushedReachable", false, true, true},
                                           GateCase{"PushedOffline", false, false, true},
                                           GateCase{"PushedOfflineWithoutTV", false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ParentScreen, AScreenGoneBeforeTheDelayRunsNothing)
{
    ScriptedService server;
    ProbeTarget probe(server.baseUrl());
    launchAndReorder();
    QPointer<ParentViewController> screen = pushScreen();
    int loads = 0;
    screen->checkInternetConnection([&](ParentViewController *) { ++loads; });
    rootNavigation()->popViewController(false);
    test::ScreenTester::flushDeletes();
    ASSERT_TRUE(screen.isNull());
    tester.advance(1.0);
    EXPECT_FALSE(loadingShownIn(rootNavigation()->view()));
    lumo::test::drainEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(loads, 0);
}

TEST_F(ParentScreen, AScreenGoneBeforeTheProbeAnswersRunsNothing)
{
    for (bool reachable : {true, false}) {
        ScriptedService server;
        ProbeTarget probe(reachable ? server.baseUrl() : closedPortUrl());
        launchAndReorder();
        QPointer<ParentViewController> screen = pushScreen();
        int loads = 0;
        screen->checkInternetConnection([&](ParentViewController *) { ++loads; });
        tester.advance(ParentViewController::kLoadGateDelay); // the probe is on its way
        rootNavigation()->popViewController(false);
        tester.advance(0.1);
        ASSERT_TRUE(screen.isNull());
        if (reachable) {
            EXPECT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() > 0; }));
        }
        // Let the answer arrive and be handled.
        lumo::test::waitUntil([] { return false; }, 300);
        EXPECT_EQ(loads, 0) << reachable;
        EXPECT_EQ(IllustrationManager::shared().label(), nullptr) << reachable;
        Application::shared().tearDown();
    }
}

TEST_F(ParentScreen, ErrorAndSuccessFormsEndTheOverlayAfterTwoSeconds)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    for (bool success : {false, true}) {
        int completions = 0;
        screen->showLoadingHUD(QStringLiteral("Sending"));
        EXPECT_TRUE(screen->hud->isShown());
        EXPECT_EQ(screen->hud->text(), QStringLiteral("Loading..."));
        EXPECT_EQ(screen->hud->detailText(), QStringLiteral("Sending"));
        EXPECT_TRUE(screen->hud->blocksTouches());

        if (success)
            screen->showSuccessHUD(QStringLiteral("Sent"), [&] { ++completions; });
        else
            screen->showErrorHUD(QStringLiteral("Failed"), [&] { ++completions; });
        EXPECT_EQ(screen->hud->text(), success ? QStringLiteral("Success") : QStringLiteral("Error"));
        EXPECT_EQ(screen->hud->indicator(),
                  success ? ui::ProgressOverlay::Indicator::Success : ui::ProgressOverlay::Indicator::Error);
        tester.advance(1.99);
        EXPECT_TRUE(screen->hud->isShown());
        EXPECT_EQ(completions, 0);
        tester.advance(0.01 + 2 * ui::ProgressOverlay::kFadeDuration); // the end and its fade
        EXPECT_FALSE(screen->hud->isShown());
        EXPECT_EQ(completions, 1) << success;
        tester.advance(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ParentScreen, EndFormsWithoutAShownOverlayNeverComplete)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    int completions = 0;
    screen->showErrorHUD(QStringLiteral("Failed"), [&] { ++completions; });
    tester.advance(3);
    EXPECT_FALSE(screen->hud->isShown());
    EXPECT_EQ(completions, 0);

    // Dismissed by someone else within the two seconds: no completion either.
    screen->showLoadingHUD(QString());
    screen->showSuccessHUD(QStringLiteral("Done"), [&] { ++completions; });
    tester.advance(1);
    screen->hud->dismiss(false);
    tester.advance(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(ParentScreen, ShowAlertHasACancelButtonOnlyWithACancelTitle)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    int actions = 0, cancels = 0;

    screen->showAlert(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Go"), std::nullopt,
                      [&] { ++actions; });
    tester.advance(1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(buttonTitles(alerts().first()), QStringList{"Go"});
    tapAlertButton(alerts().first(), 0);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(alerts().isEmpty());

    screen->showAlert(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Go"),
                      QStringLiteral("Stop"), [&] { ++actions; }, [&] { ++cancels; });
    tester.advance(1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(buttonTitles(alerts().first()), (QStringList{"Go", "Stop"}));
    tapAlertButton(alerts().first(), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(actions, 1);

    // A cancel title without a cancel closure: the button only closes the alert.
    screen->showAlert(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Go"),
                      QStringLiteral("Stop"), [&] { ++actions; });
    tester.advance(1);
    tapAlertButton(alerts().first(), 1);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(actions, 1);
}

TEST_F(ParentScreen, ShowErrorAsAlertOrAsEmptyState)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    const NetworkError error = NetworkError::unknownError;

    screen->showError(error, true);
    tester.advance(1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first()->title(), QStringLiteral("Error"));
    EXPECT_EQ(alerts().first()->message(), rawValue(error));
    EXPECT_EQ(buttonTitles(alerts().first()), QStringList{"OK"});
    EXPECT_FALSE(emptyStateShownIn(screen->view()));
    tapAlertButton(alerts().first(), 0);

    screen->showError(error, false);
    tester.advance(1);
    EXPECT_TRUE(alerts().isEmpty());
    ASSERT_TRUE(emptyStateShownIn(screen->view()));
    EXPECT_EQ(IllustrationManager::shared().label()->text(), rawValue(error));
}

TEST_F(ParentScreen, LoginPromptForALoggedOutViewerOpensTheLoginScreen)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    screen->showLoginViewIfNeeded();
    QWidget *rootView = rootNavigation()->view();
    ASSERT_EQ(screen->mainStackView->parentWidget(), rootView);
    EXPECT_TRUE(screen->mainStackView->isVisible());
    EXPECT_EQ(screen->mainStackView->size(), QSize(200, 100));
    EXPECT_EQ(screen->mainStackView->geometry().center(), rootView->rect().center());
    EXPECT_EQ(screen->loginTextLabel->text(), QStringLiteral("Login required"));
    EXPECT_EQ(screen->loginButton->height(), 40);

    // Asking again does not stack a second prompt.
    screen->showLoginViewIfNeeded();
    EXPECT_EQ(rootView->findChildren<QWidget *>(QStringLiteral("mainStackView"), Qt::FindDirectChildrenOnly).size(), 1);

    ASSERT_TRUE(tester.tap(QStringLiteral("loginButton")));
    tester.advance(1);
    auto *presented = qobject_cast<ui::NavigationController *>(rootNavigation()->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto *login = qobject_cast<LoginViewController *>(presented->topViewController());
    ASSERT_NE(login, nullptr);
    // The login screen is modal: its close button is shown and takes it away.
    EXPECT_FALSE(login->navigationCloseButton->isHidden());
    QTest::mouseClick(login->navigationCloseButton, Qt::LeftButton);
    tester.advance(1);
    EXPECT_EQ(rootNavigation()->presentedViewController(), nullptr);
}

TEST_F(ParentScreen, LoginPromptIsRemovedAndNotShownForALoggedInViewer)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    screen->showLoginViewIfNeeded();
    ASSERT_NE(screen->mainStackView->parentWidget(), nullptr);

    store.setValue(QStringLiteral("auth"), QStringLiteral("token"));
    screen->showLoginViewIfNeeded();
    EXPECT_EQ(screen->mainStackView->parentWidget(), nullptr);
    EXPECT_EQ(rootNavigation()->view()->findChild<QWidget *>(QStringLiteral("mainStackView")), nullptr);
}

TEST_F(ParentScreen, ProfileTabShowsTheLoginPromptWhenLoggedOut)
{
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    tabs->setSelectedIndex(4);
    auto *profile = qobject_cast<ParentViewController *>(tabs->selectedViewController());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->mainStackView->parentWidget(), rootNavigation()->view());
    EXPECT_TRUE(profile->mainStackView->isVisible());

    // Back on home, the prompt over the window goes with the profile.
    tabs->setSelectedIndex(MainTabbarController::kHomeIndex);
    EXPECT_EQ(rootNavigation()->view()->findChild<QWidget *>(QStringLiteral("mainStackView")), nullptr);
}

TEST_F(ParentScreen, LoginRequiredAlertRunsTheLoginActionOnOK)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    int logins = 0;
    for (int button : {1, 0}) {
        screen->showLoginRequiredAlert([&] { ++logins; });
        tester.advance(1);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first()->title(), QStringLiteral("Login"));
        EXPECT_EQ(alerts().first()->message(), QStringLiteral("You need login to use this feature"));
        EXPECT_EQ(buttonTitles(alerts().first()), (QStringList{"OK", "Cancel"}));
        tapAlertButton(alerts().first(), button);
    }
    EXPECT_EQ(logins, 1);
}

TEST_F(ParentScreen, OrdinaryScreensHaveAHiddenCloseButton)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    QWidget *close = screen->navigationCloseButton;
    ASSERT_EQ(close->parentWidget(), screen->view());
    EXPECT_TRUE(close->isHidden());
    EXPECT_EQ(close->size(), QSize(25, 25));
    EXPECT_EQ(close->geometry().right(), screen->view()->width() - 12 - 1);
    EXPECT_EQ(close->y(), 12);
    EXPECT_FALSE(tester.tap(QStringLiteral("navigationCloseButton")));
    EXPECT_EQ(rootNavigation()->topViewController(), screen);
}

TEST_F(ParentScreen, EndPullToRefreshStopsTheHeaderThenCompletes)
{
    launchAndReorder();
    ParentViewController *screen = pushScreen();
    QScrollArea table(screen->view());
    ui::RefreshHeader *header = ui::RefreshHeader::attach(&table, [] {});
    header->beginRefreshing();
    const QDateTime before = header->lastRefreshDate();
    int completions = 0;
    screen->endPullToRefresh(&table, [&] {
        ++completions;
        EXPECT_FALSE(header->isRefreshing()); // stopped before the completion runs
    });
    EXPECT_EQ(completions, 0); // runs after a hop, not within the call
    lumo::test::drainEvents();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(header->lastRefreshDate(), before); // the last-refresh date is left alone
}

} // namespace
