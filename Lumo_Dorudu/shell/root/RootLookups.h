#pragma once

#include "shell/base/ShellSeams.h"

namespace lumo::ui {
class NavigationController;
class TabBar;
class TabBarController;
class ViewController;
class Window;
} // namespace lumo::ui

namespace lumo {

class MainTabbarController;

/// A new root: a navigation controller around a new MainTabbarController.
ui::NavigationController *makeRootNavigationController();

/// The tab bar controller at the root (scene window, or the first window without scenes);
/// nullptr when any link is missing or of another class.
MainTabbarController *mainTabBarController();
/// Its tab bar, or an unattached bar when there is none.
ui::TabBar *mainTabBar();
/// The root tab bar controller found from the first application window whatever the system,
/// or an unattached tab bar controller when there is none.
ui::TabBarController *rootTabBarController();

/// Replaces the root after login and logout: the old screens fade out over 0.3 s, the window
/// holds no root for about half a second, then gets a new navigation controller and tab bar.
void resetRootToMainTabBar();

/// Fills the screens' seams (shellSeams()) with the router, these lookups, the login screen and
/// the player's preferences. Runs by itself when the program starts; calling it again is harmless.
void installShellSeams();

/// Delay between the fade-out of the old root and the new root.
inline constexpr double kRootResetDelay = 0.5;

} // namespace lumo
