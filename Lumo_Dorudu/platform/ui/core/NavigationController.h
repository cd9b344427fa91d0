#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>

namespace lumo::ui {

class NavigationBar;

/// A stack of screens with a navigation bar. Screens fill the controller's whole view and the bar
/// floats over their top (they keep their content below navigationBar()->height()). Popped
/// screens are deleted once their transition ends.
class NavigationController : public ViewController {
    Q_OBJECT

public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const;
    /// Replaces the stack; controllers no longer in it are deleted. Only the top gets appearance calls.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    ViewController *topViewController() const;
    /// The controller presented over this one if any, else the top controller.
    ViewController *visibleViewController() const;

    /// Pushes `controller` (taking ownership). A transition still running is finished first; a
    /// controller held by another container or presented is refused.
    void pushViewController(ViewController *controller, bool animated);
    /// Pops the top controller unless it is the root; returns it (it is deleted after the transition).
    ViewController *popViewController(bool animated);
    /// Pops down to the root; returns the popped controllers.
    QList<ViewController *> popToRootViewController(bool animated);
    /// Pops down to `controller`, which must be in the stack; returns the popped controllers.
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden, bool animated = false);

    /// Whether a push or pop is still animating.
    bool isTransitioning() const;

    InterfaceOrientations supportedInterfaceOrientations() const override;

signals:
    /// After a push or pop has finished, with the new top.
    void didShowViewController(lumo::ui::ViewController *controller);

protected:
    QWidget *loadView() override;
    QList<ViewController *> childrenForAppearance() const override;

private:
    enum class Direction { Forward, Back, None };
    void transition(ViewController *from, ViewController *to, const QList<ViewController *> &removed,
                    Direction direction, bool animated);
    void finishPendingTransition();
    void refreshBar();
    void attach(ViewController *controller);

    QList<QPointer<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    std::function<void()> m_pendingFinish;
    quint64 m_transitionId = 0;
};

} // namespace lumo::ui
