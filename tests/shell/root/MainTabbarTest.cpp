/*
 * Checks the main tab bar controller: the app is launched headless through the fixture, the test
 * clock is advanced, and the test looks at the tab order, the rhombus over home, the bar's
 * opacity, alerts and the root lookups. The tabs are first built with home at index 0 and are
 * reordered once the reorder delay has passed; most tests start after that step via
 * launchAndReorder(). revealBar stands in for the start-up chain that shows the bar once the
 * server answers. Tests that launch more than once tear the application down and clear the tester
 * root between launches.
 */
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/TabBar.h"
#include "shell/root/ShellFixture.h"
#include "social/profile/ProfileViewController.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"
#include "support/ui/LayoutChecks.h"
#include "support/ui/TabBarChecks.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

using namespace lumo;
using lumo::test::ShellFixture;

namespace {

// Object names of the tabs as they are first built, with home at index 0 and selected.
const QStringList kBuiltOrder = {"homeContainer", "SeriesViewController", "MovieViewController",
                                 "DownloadingPagingViewController", "ProfileViewController"};
// The order after the reorder: the movie and home tabs swap, so home sits in the middle of the
// five slots.
const QStringList kFinalOrder = {"MovieViewController", "SeriesViewController", "homeContainer",
                                 "DownloadingPagingViewController", "ProfileViewController"};

// Fixture with helpers for showing the bar and for predicting where the rhombus goes.
class MainTabbar : public ShellFixture {
protected:
    /// What the home screen's start-up chain does once the server has answered.
    static void revealBar(MainTabbarController *tabs)
    {
        // Alpha drops to 0 before the bar is unhidden, so the shown bar starts out transparent. It
        // then jumps to fully opaque without animating.
        tabs->setTabBarAlpha(0);
        tabs->setTabBarHidden(false);
        tabs->setTabBarAlpha(1);
    }

    // Returns a square whose side is the home item's height times scale, rounded and centred on
    // the item. For a 49-point item at 1.1 this gives lround(53.9) = 54.
    static QRect expectedDiamond(MainTabbarController *tabs, double scale)
    {
        const QRect item = tabs->frameForTab(MainTabbarController::kHomeIndex);
        const int side = int(std::lround(item.height() * scale));
        QRect frame(0, 0, side, side);
        frame.moveCenter(item.center());
        return frame;
    }
};

TEST_F(MainTabbar, HomeMovesToTheMiddleHalfASecondAfterTheTabsAreBuilt)
{
    launch();
    MainTabbarController *tabs = mainTabBarController();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabNames(tabs), kBuiltOrder);
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_EQ(tabs->selectedIndex(), 0);

    // At 0.49 s the reorder is still 10 ms away, so nothing has moved yet.
    tester.advance(0.49);
    EXPECT_EQ(tabNames(tabs), kBuiltOrder);
    EXPECT_FALSE(tabs->isDiamondPlaced());

    // This brings the clock to 0.51 s, just past the half second.
    tester.advance(0.02);
    EXPECT_EQ(tabNames(tabs), kFinalOrder);
    EXPECT_EQ(tabs->selectedIndex(), MainTabbarController::kHomeIndex); // home stays the shown tab
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_TRUE(tabs->isDiamondPlaced());
    // The rhombus belongs to the hidden bar until the start-up chain shows it.
    EXPECT_FALSE(tabs->dimondView()->isVisible());
    // The phone idiom lifts the item images by a top inset only.
    EXPECT_EQ(tabs->itemImageInsets(), QMargins(0, MainTabbarController::kItemImageTopInsetPhone, 0, 0));

    // A zero advance runs work queued for the next turn; the mask is applied then, not when the
    // rhombus is placed.
    tester.advance(0);
    EXPECT_TRUE(tabs->isDiamondMasked());
    EXPECT_FALSE(tabs->dimondView()->mask().isEmpty());
}

TEST_F(MainTabbar, RhombusSitsOverHomeAndSelectsItFromAnyTab)
{
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    revealBar(tabs);
    QWidget *diamond = tabs->dimondView();
    ASSERT_TRUE(diamond->isVisible());
    EXPECT_EQ(diamond->geometry(), expectedDiamond(tabs, MainTabbarController::kDiamondScalePhone));
    EXPECT_EQ(diamond->geometry().width(), 54); // 1.1 x the 49-point item

    // Covers every tab except home, the middle slot after the reorder.
    for (int from : {0, 1, 3, 4}) {
        tabs->setSelectedIndex(from);
        ASSERT_EQ(tabs->selectedIndex(), from);
        // A tab shown for the first time may load behind the load gate, which holds the tab bar's
        // touches until its probe (refused here) has answered.
        tester.advance(ParentViewController::kLoadGateDelay);
        // The tap below would be swallowed while the gate holds the bar's interaction, so wait for
        // it to reopen.
        ASSERT_TRUE(lumo::test::waitUntil([&] { return ui::isUserInteractionEnabled(tabs->view()); })) << from;
        // The tap finds the rhombus by its object name.
        ASSERT_TRUE(tester.tap(QStringLiteral("dimondView"))) << from;
        EXPECT_EQ(tabs->selectedIndex(), MainTabbarController::kHomeIndex) << "from tab " << from;
        // Checks by object name as well, so a matching index on the wrong controller would fail.
        EXPECT_EQ(tabs->selectedViewController()->objectName(), QStringLiteral("homeContainer"));
    }
}

/// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Installs itself as the event filter; it must not outlive the widget it watches.
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison converts to 0 or 1, so only paint events add to the count.
        paints += event->type() == QEvent::Paint;
        // Returning false lets every event, paints included, reach the widget as usual.
        return false;
    }
};

TEST_F(MainTabbar, RhombusFollowsTheBarsFadeAndAShownBarComesToRest)
{
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    revealBar(tabs);
    // A partial alpha is carried to the rhombus through a graphics opacity effect at the same
    // value.
    tabs->setTabBarAlpha(0.4);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(tabs->dimondView()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.4);
    tabs->setTabBarAlpha(1);
    // At full alpha the effect is removed entirely rather than left at 1.
    EXPECT_EQ(tabs->dimondView()->graphicsEffect(), nullptr);

    // Nothing changes any more, so after the pending paints the bar is left alone: the rhombus
    // must not repaint the bar it stands on again and again.
    lumo::test::drainEvents();
    PaintCounter counter(tabs->tabBar());
    // Forty turns of the event loop with nothing changing may bring at most two paints; a
    // self-triggering repaint would exceed that.
    for (int i = 0; i < 40; ++i)
        QCoreApplication::processEvents();
    EXPECT_LE(counter.paints, 2);
}

TEST_F(MainTabbar, WithoutLiveTVFourTabsKeepTheRhombusOverHome)
{
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    // The start-up chain drops the downloads tab when live TV is not offered.
    tabs->removeViewControllerAt(3);
    revealBar(tabs);
    EXPECT_EQ(tabNames(tabs), (QStringList{"MovieViewController", "SeriesViewController", "homeContainer",
                                           "ProfileViewController"}));
    EXPECT_TRUE(tabs->dimondView()->isVisible());
    EXPECT_EQ(tabs->dimondView()->geometry(), expectedDiamond(tabs, MainTabbarController::kDiamondScalePhone));
    // The rebuilt items keep their insets.
    const QString css = tabs->tabBar()->button(0)->styleSheet();
    // On phone the image inset is expressed as a top padding in each button's style sheet.
    EXPECT_TRUE(css.contains(QStringLiteral("padding-top: 8px"))) << css.toStdString();

    // Index 3 is now the profile tab.
    tabs->setSelectedIndex(3);
    ASSERT_TRUE(tester.tap(QStringLiteral("dimondView")));
    EXPECT_EQ(tabs->selectedViewController()->objectName(), QStringLiteral("homeContainer"));
}

TEST_F(MainTabbar, TabletRhombusIsLargerAndItemsHaveNoInset)
{
    // The idiom is set before the launch so the bar is built for tablet; TearDown puts it back to
    // phone.
    DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::pad);
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    revealBar(tabs);
    EXPECT_EQ(window()->idiom(), ui::Idiom::Tablet);
    EXPECT_EQ(tabs->itemImageInsets(), QMargins());
    EXPECT_EQ(tabs->dimondView()->geometry(), expectedDiamond(tabs, MainTabbarController::kDiamondScaleTablet));
    // No inset means no style sheet at all on the buttons.
    EXPECT_TRUE(tabs->tabBar()->button(0)->styleSheet().isEmpty());
}

TEST_F(MainTabbar, ProfileTabIsBuiltForTheStoredViewer)
{
    launch();
    // value(4) yields null when there are fewer than five tabs, which the assert below catches.
    auto *profile = qobject_cast<ProfileViewController *>(mainTabBarController()->viewControllers().value(4));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->socialProfileViewModel().userId(), 0); // fresh installation
    EXPECT_EQ(profile->socialProfileViewModel().pageNumber(), 1);
    // The first application is torn down so the second launch builds a fresh tab bar from the
    // edited store.
    Application::shared().tearDown();

    // After a logout "auth" is empty but "id" is kept: the rebuilt tab is still for that viewer.
    store.setValue(QStringLiteral("id"), 42);
    store.setValue(QStringLiteral("auth"), QString());
    launch();
    profile = qobject_cast<ProfileViewController *>(mainTabBarController()->viewControllers().value(4));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->socialProfileViewModel().userId(), 42);
}

TEST_F(MainTabbar, RootResetLeavesNoRootForHalfASecondThenANewTabBar)
{
    launchAndReorder();
    QPointer<MainTabbarController> old = mainTabBarController();
    ASSERT_TRUE(old);
    QPointer<QWidget> oldRoot = window()->rootViewController()->view();

    // The root is cleared at once; the new tab bar is only installed half a second later.
    resetRootToMainTabBar();
    EXPECT_EQ(window()->rootViewController(), nullptr);
    // The old screens fade out over 0.3 s rather than vanish at its end.
    const auto opacity = [&]() -> double {
        if (!oldRoot || !oldRoot->isVisible())
            return 0;
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(oldRoot->graphicsEffect());
        return effect ? effect->opacity() : 1;
    };
    // At 0.15 s, midway through the 0.3 s fade, the opacity must lie strictly between 0.2 and 0.8.
    tester.advance(0.15);
    EXPECT_GT(opacity(), 0.2);
    EXPECT_LT(opacity(), 0.8);
    // At 0.31 s in total the fade is over.
    tester.advance(0.16);
    EXPECT_EQ(opacity(), 0);
    EXPECT_EQ(mainTabBarController(), nullptr);
    EXPECT_EQ(tabBarHeight(), 0);
    // With no root there is nowhere to present, so no alert may appear.
    presentLoginRequiredAlert(); // nothing to present on
    EXPECT_TRUE(alerts().isEmpty());

    tester.advance(0.18); // 0.49 s in all
    EXPECT_EQ(window()->rootViewController(), nullptr);
    EXPECT_TRUE(old.isNull()); // faded out and gone

    // At 0.51 s the new tab bar exists and starts again from the built order.
    tester.advance(0.02);
    MainTabbarController *fresh = mainTabBarController();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(tabNames(fresh), kBuiltOrder);
    EXPECT_TRUE(fresh->isTabBarHidden());
    // The new bar runs its own reorder after its own delay.
    tester.advance(MainTabbarController::kReorderDelay);
    EXPECT_EQ(tabNames(fresh), kFinalOrder);
}

TEST_F(MainTabbar, ATabBarGoneBeforeItsReorderIsLeftAlone)
{
    launch();
    QPointer<MainTabbarController> first = mainTabBarController();
    tester.advance(0.1);
    // The reset comes 0.1 s after launch, while the first bar's reorder is still pending.
    resetRootToMainTabBar();
    // At 0.6 s in total the first bar's reorder has fallen due, yet it must not touch the second
    // bar, which was just built.
    tester.advance(0.5); // the first bar's reorder would fall due here
    EXPECT_TRUE(first.isNull());
    MainTabbarController *second = mainTabBarController();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(tabNames(second), kBuiltOrder);
    tester.advance(0.5);
    EXPECT_EQ(tabNames(second), kFinalOrder);
}

TEST_F(MainTabbar, LoginRequiredAlertOffersTheLoginScreen)
{
    launchAndReorder();
    presentLoginRequiredAlert();
    // A full second lets the alert's presentation finish before it is inspected.
    tester.advance(1.0);
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->title(), QStringLiteral("Login"));
    EXPECT_EQ(shown.first()->message(), QStringLiteral("You need login to use this feature"));
    EXPECT_EQ(buttonTitles(shown.first()), (QStringList{"Login", "Cancel"}));

    // Button 0 is Login, which presents the login screen inside a navigation controller.
    tapAlertButton(shown.first(), 0);
    MainTabbarController *tabs = mainTabBarController();
    auto *nav = qobject_cast<ui::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->topViewController()->objectName(), QStringLiteral("LoginViewController"));
    // The launch's bar colours reach a bar made long after it.
    EXPECT_EQ(nav->navigationBar()->palette().color(QPalette::Window),
              ui::namedColor(QStringLiteral("MyBackgroundColor")).value_or(QColor(Qt::white)));
}

TEST_F(MainTabbar, LoginRequiredAlertCancelPresentsNothing)
{
    launchAndReorder();
    presentLoginRequiredAlert();
    tester.advance(1.0);
    ASSERT_EQ(alerts().size(), 1);
    // Button 1 is Cancel.
    tapAlertButton(alerts().first(), 1);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(mainTabBarController()->presentedViewController(), nullptr);
}

TEST_F(MainTabbar, AlertOnTabBarPutsCancelFirstOnlyWhenAsked)
{
    launchAndReorder();
    int ran = 0;
    // Passing true puts Cancel first, so tapping button 0 must not run the action.
    presentAlertOnTabBar(QStringLiteral("Delete"), QStringLiteral("Sure?"), QStringLiteral("Delete"), true, [&] { ++ran; });
    tester.advance(1.0);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(buttonTitles(alerts().first()), (QStringList{"Cancel", "Delete"}));
    tapAlertButton(alerts().first(), 0);
    EXPECT_EQ(ran, 0);

    // Passing false gives a single OK button, and tapping it runs the action once.
    presentAlertOnTabBar(QStringLiteral("Cast"), QStringLiteral("Failed"), QStringLiteral("OK"), false, [&] { ++ran; });
    tester.advance(1.0);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(buttonTitles(alerts().first()), QStringList{"OK"});
    tapAlertButton(alerts().first(), 0);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainTabbar, LookupsWithoutAWindowFallBackQuietly)
{
    // No launch has happened here, so every lookup sees no window.
    EXPECT_EQ(mainTabBarController(), nullptr);
    EXPECT_EQ(windowRootViewController(), nullptr);
    EXPECT_EQ(tabBarHeight(), 0);
    // Even without a window a tab bar is returned, but it has no parent widget.
    ASSERT_NE(mainTabBar(), nullptr);
    EXPECT_EQ(mainTabBar()->parentWidget(), nullptr);
    ui::TabBarController *root = rootTabBarController();
    ASSERT_NE(root, nullptr);
    // The fallback is a plain tab bar controller, not the main one.
    EXPECT_EQ(qobject_cast<MainTabbarController *>(root), nullptr);
    root->setSelectedIndex(2); // the rhombus action on an unattached controller is harmless
    // Nothing is asserted here; these calls just have to return without a window.
    presentAlertOnTabBar(QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("OK"), true, [] {});
    presentLoginRequiredAlert();
}

TEST_F(MainTabbar, LookupsFindTheLaunchedTabBar)
{
    launchAndReorder();
    MainTabbarController *tabs = mainTabBarController();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(rootTabBarController(), tabs);
    EXPECT_EQ(mainTabBar(), tabs->tabBar());
    // A launched bar reports the tab bar's standard height.
    EXPECT_EQ(tabBarHeight(), ui::TabBar::kHeight);
    EXPECT_EQ(windowRootViewController(), window()->rootViewController());
}

TEST_F(MainTabbar, ScreenshotsInEnglishAndArabic)
{
    for (const char *code : {"en", "ar"}) {
        Localization::shared().setLanguageCode(QString::fromLatin1(code));
        launchAndReorder();
        lumo::test::drainEvents(); // the home screen lays itself out a turn after appearing
        MainTabbarController *tabs = mainTabBarController();
        // Alpha is zeroed before unhiding, then animated to 1 over one second; the 1.1 s advance
        // lets the animation finish before the screenshot.
        tabs->setTabBarAlpha(0);
        tabs->setTabBarHidden(false);
        tabs->animateTabBarAlpha(1, 1.0);
        tester.advance(1.1);
        EXPECT_TRUE(tabs->dimondView()->isVisible()) << code;
        const QString path = tester.screenshot(QStringLiteral("shell_tab_bar_%1").arg(QString::fromLatin1(code)));
        EXPECT_FALSE(path.isEmpty()) << code;
        // Tearing down and clearing the tester root lets the next language launch from scratch.
        Application::shared().tearDown();
        tester.setRoot(nullptr);
    }
}


// ---- in a real window, where the pointer hovers and presses ----

class MainTabbarUnderX : public MainTabbar {
protected:
    // Delegates the pixel count over the bar's buttons to the shared tab bar checks.
    static int foreignPixelsBesideImages(MainTabbarController *tabs)
    {
        return lumo::test::foreignPixelsBesideTabImages(tabs->tabBar());
    }
};

TEST_F(MainTabbarUnderX, NoTabShowsAStyleBlockWhenSelectedHoveredOrPressedInEitherIdiom)
{
    struct Case {
        InterfaceIdiom idiom;
        const char *language;
    };
    // Three cases: phone in English, and tablet in English and in Arabic.
    for (const Case c : {Case{InterfaceIdiom::phone, "en"}, Case{InterfaceIdiom::pad, "en"}, Case{InterfaceIdiom::pad, "ar"}}) {
        // Builds names such as phone_en and tablet_ar for the trace and the screenshots.
        const QString name = QStringLiteral("%1_%2").arg(c.idiom == InterfaceIdiom::pad ? "tablet" : "phone",
                                                         QString::fromLatin1(c.language));
        SCOPED_TRACE(name.toStdString());
        DeviceInfo::current().setUserInterfaceIdiom(c.idiom);
        Localization::shared().setLanguageCode(QString::fromLatin1(c.language));
        launchAndReorder();
        MainTabbarController *tabs = mainTabBarController();
        revealBar(tabs);
        // Hover and pixel grabs need an active, exposed window.
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        ui::TabBar *bar = tabs->tabBar();
        // Each tab is selected in turn, and the pending events are drained before the pixels are
        // counted.
        for (int selected = 0; selected < bar->count(); ++selected) {
            tabs->setSelectedIndex(selected);
            lumo::test::drainEvents();
            EXPECT_EQ(foreignPixelsBesideImages(tabs), 0) << "tab " << selected << " selected";
        }
        tester.screenshot(QStringLiteral("shell_tab_bar_selected_%1").arg(name));
        // A tab shown for the first time holds the bar's touches until its probe (refused) answers.
        tester.advance(ParentViewController::kLoadGateDelay);
        ASSERT_TRUE(lumo::test::waitUntil([&] { return ui::isUserInteractionEnabled(tabs->view()); }));

        // The pointer over a tab, then held down on it.
        QToolButton *profile = bar->button(bar->count() - 1);
        lumo::test::hover(profile);
        // Hovering only takes effect where the window system really moves the pointer, and the
        // prerequisite check names that need.
        LUMO_REQUIRE_PREREQUISITE(lumo::test::waitUntil([&] { return profile->underMouse(); }),
                                  "a window system that moves the pointer (xvfb-run)");
        // repaint paints at once, so the hovered look is drawn before the pixels are counted.
        profile->repaint();
        EXPECT_EQ(foreignPixelsBesideImages(tabs), 0) << "hovered";
        QTest::mousePress(profile, Qt::LeftButton, Qt::NoModifier, profile->rect().center());
        // Confirms the press registered before the pressed look is checked.
        ASSERT_TRUE(profile->isDown());
        EXPECT_EQ(foreignPixelsBesideImages(tabs), 0) << "pressed";
        // The button is released so it is not left down when the application is torn down.
        QTest::mouseRelease(profile, Qt::LeftButton, Qt::NoModifier, profile->rect().center());
        Application::shared().tearDown();
        tester.setRoot(nullptr);
    }
}

} // namespace
