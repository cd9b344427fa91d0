#include "platform/ui/core/Animation.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/core/Window.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace lumo::ui;

namespace {

class Landscape : public ViewController {
public:
    InterfaceOrientations supportedInterfaceOrientations() const override
    {
        return InterfaceOrientation::LandscapeLeft | InterfaceOrientation::LandscapeRight;
    }
};

/// A screen with one button, to see whether touches reach it.
class Tappable : public ViewController {
public:
    int taps = 0;

protected:
    QWidget *loadView() override
    {
        auto *root = new QWidget;
        auto *button = new QPushButton("Go", root);
        button->setObjectName("goButton");
        button->setGeometry(20, 100, 100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++taps; });
        return root;
    }
};

class ContainersTest : public ::testing::Test {
protected:
    void SetUp() override { tester.setRoot(&window); }

    lumo::test::ScreenTester tester;
    Window window;
};

TEST_F(ContainersTest, WindowHasThePhoneOrTabletShape)
{
    EXPECT_EQ(window.size(), QSize(390, 844));
    Window tablet(Idiom::Tablet);
    EXPECT_EQ(tablet.size(), QSize(820, 1180));
}

TEST_F(ContainersTest, RootCrossDissolveReplacesTheOldRootWhenTheClockAdvances)
{
    QPointer<ViewController> first = new ViewController;
    window.setRootViewController(first);
    window.show();
    auto *second = new ViewController;
    bool done = false;
    window.setRootViewController(second, true, [&] { done = true; });
    EXPECT_EQ(window.rootViewController(), second);
    EXPECT_FALSE(done);
    EXPECT_TRUE(first->view()->isVisible()) << "the old root stays on screen until the dissolve ends";
    EXPECT_FALSE(first->isVisible()) << "but is already on its way out";
    tester.advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second->view()->geometry(), window.rect());
    EXPECT_EQ(second->view()->graphicsEffect(), nullptr);
}

TEST_F(ContainersTest, NoRootForAWhileIsAllowed)
{
    window.setRootViewController(new ViewController);
    window.show();
    window.setRootViewController(nullptr);
    EXPECT_EQ(window.rootViewController(), nullptr);
    EXPECT_EQ(window.topmostViewController(), nullptr);
    auto *next = new ViewController;
    window.setRootViewController(next);
    EXPECT_TRUE(next->isVisible());
}

TEST_F(ContainersTest, OrientationFollowsTheTopScreenWithinTheLock)
{
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    QList<InterfaceOrientation> changes;
    QObject::connect(&window, &Window::orientationChanged, [&](InterfaceOrientation o) { changes.append(o); });

    auto *player = new Landscape;
    player->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    root->present(player, false);
    EXPECT_EQ(window.size(), QSize(844, 390)) << "a landscape-only screen turns the window";
    EXPECT_EQ(player->view()->size(), QSize(844, 390));
    player->dismiss(false);
    EXPECT_EQ(window.size(), QSize(390, 844));
    EXPECT_EQ(changes.size(), 2);

    // The lock stands for the device: locked to landscape, even portrait screens are turned.
    window.setOrientationLock(InterfaceOrientation::LandscapeLeft | InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window.orientation(), InterfaceOrientation::LandscapeRight);
    window.setOrientationLock(InterfaceOrientation::Portrait);
    EXPECT_EQ(window.orientation(), InterfaceOrientation::Portrait);
}

TEST_F(ContainersTest, NavigationBarFloatsOverTheScreenAndCanBeHidden)
{
    auto *screen = new ViewController;
    auto *nav = new NavigationController(screen);
    window.setRootViewController(nav);
    window.show();
    EXPECT_EQ(screen->view()->geometry(), window.rect()) << "the screen runs under the bar";
    NavigationBar *bar = nav->navigationBar();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 390, NavigationBar::kHeight));
    EXPECT_EQ(window.childAt(195, 20)->window(), &window);
    EXPECT_TRUE(bar->isAncestorOf(window.childAt(195, 20)) || window.childAt(195, 20) == bar);

    auto *next = new ViewController;
    nav->pushViewController(next, false);
    EXPECT_TRUE(bar->isAncestorOf(window.childAt(195, 20)) || window.childAt(195, 20) == bar)
        << "a pushed screen goes under the bar too";

    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(next->view()->geometry(), window.rect());
}

TEST_F(ContainersTest, PresentedScreenFindsTheNavigationItIsIn)
{
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    auto *login = new ViewController;
    auto *nav = new NavigationController(login);
    root->present(nav, false);
    EXPECT_EQ(login->navigationController(), nav);
    EXPECT_EQ(login->presentingViewController(), root);
    EXPECT_EQ(root->navigationController(), nullptr);
    // A child dismissing itself dismisses the presented container around it.
    QPointer<NavigationController> gone(nav);
    login->dismiss(false);
    tester.flushDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(window.topmostViewController(), root);
}

TEST_F(ContainersTest, ReplacingTheStackKeepsOnlyTheNewScreens)
{
    auto *a = new ViewController;
    auto *nav = new NavigationController(a);
    window.setRootViewController(nav);
    window.show();
    QPointer<ViewController> b = new ViewController;
    nav->pushViewController(b, false);
    auto *c = new ViewController;
    auto *d = new ViewController;
    nav->setViewControllers({a, c, d}, true);
    EXPECT_EQ(nav->viewControllers(), (QList<ViewController *>{a, c, d}));
    EXPECT_TRUE(nav->isTransitioning());
    tester.advance(0.35);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(c->isViewLoaded()) << "screens below the top load only when shown";
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(nav->popViewController(false), d);
    EXPECT_TRUE(c->isVisible());
}

TEST_F(ContainersTest, AScreenLivesInOneContainerAtATime)
{
    auto *first = new NavigationController(new ViewController);
    auto *second = new NavigationController(new ViewController);
    auto *shared = new ViewController;
    first->pushViewController(shared, false);
    second->pushViewController(shared, false);
    EXPECT_EQ(second->viewControllers().size(), 1);
    EXPECT_EQ(shared->navigationController(), first);
    delete first;
    delete second;
}

TEST_F(ContainersTest, WindowsAreListedOldestFirst)
{
    EXPECT_EQ(Window::windows().first(), &window);
    {
        Window other;
        EXPECT_EQ(Window::windows().size(), 2);
    }
    EXPECT_EQ(Window::windows(), QList<Window *>{&window});
}

TEST_F(ContainersTest, ZeroDurationScaleFinishesAnimatedTransitionsAtOnce)
{
    auto *nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    window.show();
    animation::setDurationScale(0);
    auto *next = new ViewController;
    nav->pushViewController(next, true);
    animation::setDurationScale(1);
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(tester.clock().pendingCount(), 0u);
}

class TabBarControllerTest : public ContainersTest {
protected:
    void SetUp() override
    {
        ContainersTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto *vc = new Tappable;
            vc->setTabBarItem({QString(), QIcon(), QIcon(), QStringLiteral("tab%1").arg(i)});
            screens.append(vc);
        }
        tabs = new TabBarController;
        tabs->setViewControllers({screens.begin(), screens.end()});
        window.setRootViewController(tabs);
        window.show();
    }

    QList<QPointer<Tappable>> screens;
    TabBarController *tabs = nullptr;
};

TEST_F(TabBarControllerTest, TappingATabSelectsIt)
{
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tester.tap("tab3"));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_TRUE(screens[3]->isVisible());
    EXPECT_FALSE(screens[0]->view()->isVisible());
    EXPECT_TRUE(tabs->tabBar()->button(3)->isChecked());
    EXPECT_FALSE(tabs->tabBar()->button(0)->isChecked());
}

TEST_F(TabBarControllerTest, RemovingATabKeepsTheSelectedScreen)
{
    tabs->setSelectedIndex(2);
    QPointer<Tappable> removed = screens[3];
    tabs->removeViewControllerAt(3);
    tester.flushDeletes();
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(tabs->viewControllers().size(), 4);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(tabs->selectedViewController(), screens[2].data());
    EXPECT_EQ(tabs->tabBar()->count(), 4);

    // Removing the selected tab selects the one now at its place.
    tabs->removeViewControllerAt(2);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(tabs->selectedViewController(), screens[4].data());
    EXPECT_TRUE(screens[4]->isVisible());
    tabs->removeViewControllerAt(9);
    EXPECT_EQ(tabs->viewControllers().size(), 3);
}

TEST_F(TabBarControllerTest, HiddenBarFadesInByTheClock)
{
    tabs->setTabBarHidden(true);
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_EQ(tabs->tabBarHeight(), TabBar::kHeight) << "a hidden bar keeps its frame";
    tabs->setTabBarAlpha(0);
    tabs->setTabBarHidden(false);
    bool faded = false;
    tabs->animateTabBarAlpha(1.0, 1.0, [&] { faded = true; });
    tester.advance(0.5);
    EXPECT_NEAR(tabs->tabBarAlpha(), 0.5, 0.05);
    EXPECT_FALSE(faded);
    tester.advance(0.5);
    EXPECT_DOUBLE_EQ(tabs->tabBarAlpha(), 1.0);
    EXPECT_TRUE(faded);
}

TEST_F(TabBarControllerTest, InteractionOffRefusesTouchesUntilSwitchedBackOn)
{
    setUserInteractionEnabled(tabs->view(), false);
    EXPECT_FALSE(isUserInteractionEnabled(tabs->view()));
    EXPECT_TRUE(tester.tap("goButton"));
    EXPECT_TRUE(tester.tap("tab1"));
    EXPECT_EQ(screens[0]->taps, 0);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    setUserInteractionEnabled(tabs->view(), false); // twice is the same as once
    setUserInteractionEnabled(tabs->view(), true);
    EXPECT_TRUE(tester.tap("goButton"));
    EXPECT_EQ(screens[0]->taps, 1);
    EXPECT_TRUE(tester.tap("tab1"));
    EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(TabBarControllerTest, AlertsPresentedOverBlockedTabsStillTakeTouches)
{
    setUserInteractionEnabled(tabs->view(), false);
    auto *alert = new Tappable;
    tabs->present(alert, false);
    alert->view()->findChild<QPushButton *>("goButton")->setObjectName("alertButton");
    EXPECT_TRUE(tester.tap("alertButton"));
    EXPECT_EQ(alert->taps, 1);
}

TEST_F(TabBarControllerTest, MiddleItemFrameSitsInTheCentreOfTheBar)
{
    const QRect middle = tabs->middleItemFrame();
    EXPECT_EQ(middle, tabs->frameForTab(2));
    EXPECT_EQ(middle.bottom(), 843);
    EXPECT_EQ(middle.height(), TabBar::kHeight);
    EXPECT_NEAR(middle.center().x(), 195, 1);
    EXPECT_TRUE(tabs->frameForTab(5).isNull());
}

} // namespace
