#pragma once

#include "shell/router/ControllerType.h"
#include "shell/router/RouterProtocols.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

namespace lumo {

class NotificationViewModel;
class ParentViewController;

namespace ui {
class ViewController;
}

/// Opens screens from screens. Every call builds a fresh screen with a fresh view model, wires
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

/// The delegate side of a screen for the screens it opens: a child object of the screen that
/// hands their events back to the router with that screen as the opener. It goes with the screen,
/// so delegates held weakly read null once the opener is gone.
class ScreenEvents : public QObject, public ReceivedEventFromMovieDetailsProtocol, public NotificationDelegate {
    Q_OBJECT

public:
    /// The screen's events object, made on first use.
    static ScreenEvents *of(ParentViewController *screen);

    ParentViewController *screen() const;

    void didReceiveEvent(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type) override;
    void didSelectNotification(const NotificationViewModel &notification) override;

    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> asMovieDetailsDelegate()
    {
        return WeakDelegate<ReceivedEventFromMovieDetailsProtocol>::of(this);
    }
    WeakDelegate<NotificationDelegate> asNotificationDelegate() { return WeakDelegate<NotificationDelegate>::of(this); }

private:
    explicit ScreenEvents(ParentViewController *screen);
};

} // namespace lumo
