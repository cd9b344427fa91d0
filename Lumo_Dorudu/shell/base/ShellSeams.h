#pragma once

#include "shell/base/RouterProtocols.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

class ControllerType;
class NotificationViewModel;
class ParentViewController;

namespace ui {
class TabBarController;
class ViewController;
} // namespace ui

/// What the screen kit and the feature screens need from the layer that puts the application
/// together: the router, the window's root and its tab bar, the login screen and the player's
/// preferences. They sit above the kit, so the kit cannot include them; the composition layer
/// fills these once when the program starts. An empty seam does nothing and answers null/false.
struct ShellSeams {
    std::function<ui::ViewController *(ParentViewController *from, const ControllerType &destination)> navigate;
    std::function<ui::ViewController *(ParentViewController *from, qint64 id, const std::optional<QString> &name,
                                       MovieDetailsEventType type)>
        didReceiveEvent;
    std::function<ui::ViewController *(ParentViewController *from, const NotificationViewModel &notification)>
        didSelectNotification;
    /// A new login screen (not yet in a navigation controller).
    std::function<ui::ViewController *()> makeLoginScreen;
    /// Replaces the window's root with a fresh main tab bar (after a login), so every screen
    /// starts again in the logged-in state.
    std::function<void()> resetRoot;
    /// The root view controller of the window the screens live in.
    std::function<ui::ViewController *()> windowRootViewController;
    /// The application's tab bar controller at that root.
    std::function<ui::TabBarController *()> mainTabBarController;
    /// The player's preferences that tint its buttons.
    std::function<bool()> isSubtitleEnabled;
    std::function<bool()> isScissor;
};

/// The one set of seams of the process.
ShellSeams &shellSeams();

/// The root view controller of the window found the way screens find it (scene window, or the
/// first window without scenes); nullptr when there is none.
ui::ViewController *windowRootViewController();
/// The application's tab bar controller, or nullptr when the window has none.
ui::TabBarController *shellTabBarController();
/// The height of the application's tab bar, 0 when there is none.
int tabBarHeight();

/// The fixed-text login gate of views that are not screens, presented on the tab bar; "Login"
/// presents the login screen from there. Nothing is shown when there is no tab bar.
void presentLoginRequiredAlert();

/// An alert with a "Cancel" action first when `showCancel`, then `actionTitle` running `action`,
/// presented on the tab bar; nothing is shown when there is no tab bar.
void presentAlertOnTabBar(const QString &title, const QString &message, const QString &actionTitle,
                          bool showCancel, std::function<void()> action);

} // namespace lumo
