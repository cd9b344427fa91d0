#pragma once

#include <QtCore/QString>

#include <functional>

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

/// The root view controller of the window found the way screens find it: through the first
/// connected scene's SceneDelegate window, or the first application window without scenes.
ui::ViewController *windowRootViewController();

/// The tab bar controller at the root (scene window, or the first window without scenes);
/// nullptr when any link is missing or of another class.
MainTabbarController *mainTabBarController();
/// Its tab bar, or an unattached bar when there is none.
ui::TabBar *mainTabBar();
/// The root tab bar controller found from the first application window whatever the system,
/// or an unattached tab bar controller when there is none.
ui::TabBarController *rootTabBarController();
/// The height of the root tab bar, 0 when there is none.
int tabBarHeight();

/// Replaces the root after login and logout: the old screens fade out over 0.3 s, the window
/// holds no root for about half a second, then gets a new navigation controller and tab bar.
void resetRootToMainTabBar();

/// The fixed-text login gate of views that are not screens, presented on the root tab bar;
/// nothing is shown when there is no tab bar.
void presentLoginRequiredAlert();

/// An alert with a "Cancel" action first when `showCancel`, then `actionTitle` running `action`,
/// presented on the root tab bar; nothing is shown when there is no tab bar.
void presentAlertOnTabBar(const QString &title, const QString &message, const QString &actionTitle,
                          bool showCancel, std::function<void()> action);

/// Delay between the fade-out of the old root and the new root.
inline constexpr double kRootResetDelay = 0.5;

} // namespace lumo
