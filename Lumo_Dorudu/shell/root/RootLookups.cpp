#include "shell/root/RootLookups.h"

#include "account/login/LoginViewController.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/Window.h"
#include "shell/launch/Application.h"
#include "shell/launch/BarAppearance.h"
#include "shell/launch/SceneDelegate.h"
#include "playback/settings/MovieManager.h"
#include "shell/root/MainTabbarController.h"
#include "shell/router/ScreenRouter.h"

#include <QtCore/QPointer>

namespace lumo {
namespace {

ui::Window *sceneWindow()
{
    Application &app = Application::shared();
    if (!app.supportsScenes()) {
        const auto windows = app.windows();
        return windows.isEmpty() ? nullptr : windows.first();
    }
    const auto scenes = app.connectedScenes();
    if (scenes.isEmpty() || !scenes.first()->delegate())
        return nullptr;
    return scenes.first()->delegate()->window;
}

ui::Window *firstWindow()
{
    const auto windows = Application::shared().windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

MainTabbarController *tabBarControllerIn(ui::Window *window)
{
    if (!window)
        return nullptr;
    auto *nav = qobject_cast<ui::NavigationController *>(window->rootViewController());
    if (!nav || nav->viewControllers().isEmpty())
        return nullptr;
    return qobject_cast<MainTabbarController *>(nav->viewControllers().first());
}

} // namespace

ui::NavigationController *makeRootNavigationController()
{
    auto *nav = new ui::NavigationController(new MainTabbarController);
    BarAppearance::shared().apply(nav->navigationBar());
    return nav;
}

MainTabbarController *mainTabBarController() { return tabBarControllerIn(sceneWindow()); }

ui::TabBar *mainTabBar()
{
    if (MainTabbarController *tabs = mainTabBarController())
        return tabs->tabBar();
    static ui::TabBar *unattached = new ui::TabBar; // never shown; kept for the process
    return unattached;
}

ui::TabBarController *rootTabBarController()
{
    if (MainTabbarController *tabs = tabBarControllerIn(firstWindow()))
        return tabs;
    static ui::TabBarController *unattached = new ui::TabBarController;
    return unattached;
}

void resetRootToMainTabBar()
{
    ui::Window *window = firstWindow();
    if (!window)
        return;
    if (ui::ViewController *root = window->rootViewController())
        root->view()->ensurePolished();
    window->setRootViewController(nullptr, true);
    QPointer<ui::Window> target(window);
    runOnMainQueueAfter(kRootResetDelay, [target] {
        if (target)
            target->setRootViewController(makeRootNavigationController());
    }, window);
}

void installShellSeams()
{
    ShellSeams &seams = shellSeams();
    seams.navigate = &ScreenRouter::navigate;
    seams.didReceiveEvent = &ScreenRouter::didReceiveEvent;
    seams.didSelectNotification = &ScreenRouter::didSelectNotification;
    seams.makeLoginScreen = []() -> ui::ViewController * { return new LoginViewController; };
    seams.resetRoot = [] { resetRootToMainTabBar(); };
    seams.windowRootViewController = []() -> ui::ViewController * {
        ui::Window *window = sceneWindow();
        return window ? window->rootViewController() : nullptr;
    };
    seams.mainTabBarController = []() -> ui::TabBarController * { return mainTabBarController(); };
    seams.isSubtitleEnabled = [] { return MovieManager::shared().isSubtitleEnabled(); };
    seams.isScissor = [] { return MovieManager::shared().isScissor(); };
}

} // namespace lumo
