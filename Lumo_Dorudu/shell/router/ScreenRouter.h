#pragma once

#include "shell/navigation/ControllerType.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

class NotificationViewModel;
class ParentViewController;

namespace ui {
class ViewController;
}

/// Opens screens from screens: what ParentViewController's navigate(), didReceiveEvent() and
/// didSelectNotification() do. Every call builds a fresh screen with a fresh view model, wires
/// the opening screen in as its delegate where the screen reports back, and pushes it on the
/// opener's navigation controller (the live-TV player, the followers list and the login screen
/// are presented instead). Without a navigation controller the screen is made and dropped.
///
/// The calls return the screen they showed, or nullptr when nothing was shown.
namespace ScreenRouter {

ui::ViewController *navigate(ParentViewController *from, const ControllerType &destination);

/// An event from a title screen: 0 genre (name lower-cased), 1 similar titles, 2 actor (name as
/// received), 3 title details.
ui::ViewController *didReceiveEvent(ParentViewController *from, qint64 id, const std::optional<QString> &name,
                                    MovieDetailsEventType type);

/// A tapped notification: "movie" pops the list and pushes the title's details; "social" only
/// prints; anything else does nothing.
ui::ViewController *didSelectNotification(ParentViewController *from, const NotificationViewModel &notification);

} // namespace ScreenRouter

} // namespace lumo
