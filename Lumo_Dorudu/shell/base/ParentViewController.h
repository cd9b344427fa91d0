#pragma once

#include "core/network/NetworkError.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/core/ViewController.h"
#include "shell/base/RouterProtocols.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QWidget;

namespace lumo {

class ControllerType;

/// The base of the feature screens: background, a close button for modal screens, the load gate
/// of list screens, the login prompt and alert, plain alerts, error reporting and the progress
/// overlay in its wait, error and success forms. Every screen opens others through the screen
/// router and is the delegate of the title lists, title details and notification lists it opens.
class ParentViewController : public ui::ViewController,
                             public ReceivedEventFromMovieDetailsProtocol,
                             public NotificationDelegate {
    Q_OBJECT

public:
    /// What a screen's load closure receives: the screen itself.
    using Completion = std::function<void(ParentViewController *screen)>;

    /// Delay of the load gate between switching touches off and the overlay with the probe.
    static constexpr double kLoadGateDelay = 0.7;
    /// How long the error and success forms of the overlay stay before it ends.
    static constexpr double kHUDDismissDelay = 2.0;

    explicit ParentViewController(QObject *parent = nullptr);
    ~ParentViewController() override;

    // The stored views, made with the controller and deleted with it. The login prompt lives in
    // the window's root view, so a root replaced meanwhile may take it along first.
    QPointer<LumoDoruduButton> loginButton;
    QPointer<LumoDoruduBoldLabel> loginTextLabel;
    QPointer<QWidget> mainStackView;
    QPointer<LumoDoruduButtonWithIcon> navigationCloseButton;
    QPointer<ui::ProgressOverlay> hud;

    /// Puts the (hidden) close button at the top trailing corner; it dismisses the screen.
    virtual void addNavigationCloseButton();

    /// The load gate: a tab root stops taking touches on its tab bar controller, and 0.7 s later
    /// the loading overlay covers the window and the connectivity probe runs; when connected,
    /// `completion` gets the screen, whose load removes the overlay and switches touches back on;
    /// when not, the "No internet connection" empty state shows in the screen.
    virtual void checkInternetConnection(Completion completion = {});
    /// The second half of the gate, over `rootViewController` (the window's root).
    virtual void showLoadingAndCheckConnection(ui::ViewController *rootViewController, Completion completion);

    /// Opens `destination` from this screen through the screen router.
    virtual void navigate(const ControllerType &destination);

    /// An event of a title screen this screen opened: 0 genre (name lower-cased), 1 similar
    /// titles, 2 actor, 3 title details, each pushed on this screen's stack. The same for every
    /// screen, so not to be overridden.
    void didReceiveEvent(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type) final;
    /// A tapped row of a notification list this screen opened: "movie" replaces the list with the
    /// title's details; "social" only prints; anything else does nothing. Not to be overridden.
    void didSelectNotification(const NotificationViewModel &notification) final;

    /// An alert with a default action and, only when `cancelTitle` is given, a cancel action.
    virtual void showAlert(const QString &title, const QString &message, const QString &actionTitle,
                           const std::optional<QString> &cancelTitle, std::function<void()> action,
                           std::function<void()> cancelAction = {});
    /// As an alert ("Error" / the error's text / "OK"), or as the empty state in the screen.
    virtual void showError(NetworkError error, bool asAlert);

    /// The "Login required" prompt over the window for a logged-out viewer; a logged-in viewer
    /// gets none. Any earlier prompt of this screen is removed first.
    virtual void showLoginViewIfNeeded();
    /// Presents the login screen in its own navigation controller from this screen's one.
    virtual void openLoginViewController();
    /// The login gate's alert: "OK" runs `loginAction`, "Cancel" does nothing.
    void showLoginRequiredAlert(std::function<void()> loginAction);

    /// The overlay's wait form; it stays until an error or success form ends it.
    void showLoadingHUD(const QString &message);
    /// The error form; the overlay ends 2.0 s later and then `completion` runs, but only when the
    /// overlay is still shown at that moment.
    void showErrorHUD(const QString &message, std::function<void()> completion = {});
    /// The success form, ending like the error form.
    void showSuccessHUD(const QString &message, std::function<void()> completion = {});

    /// Stops the pull-to-refresh header of `tableView` (last-refresh date kept), then `completion`.
    void endPullToRefresh(QAbstractScrollArea *tableView, std::function<void()> completion = {});

public slots:
    void handleCloseController();
    void handleOpenLoginViewController();

protected:
    void viewDidLoad() override;

private:
    void showNoConnection();
};

} // namespace lumo
