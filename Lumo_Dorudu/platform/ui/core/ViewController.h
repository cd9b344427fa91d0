#pragma once

#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>

class QWidget;

namespace lumo::ui {

class NavigationController;
class TabBarController;
class Window;

/// A button shown in a navigation bar; `action` runs on tap.
struct BarButtonItem {
    QString title;
    QIcon image;
    /// Object name of the button widget, so screen tests can tap it.
    QString objectName;
    std::function<void()> action;
};

/// What a tab bar shows for a controller placed in a tab.
struct TabBarItem {
    QString title;
    QIcon image;
    QIcon selectedImage;
    /// Object name of the tab button widget.
    QString objectName;
};

enum class InterfaceOrientation {
    Portrait = 0x1,
    LandscapeLeft = 0x2,
    LandscapeRight = 0x4,
};
Q_DECLARE_FLAGS(InterfaceOrientations, InterfaceOrientation)

/// How a presented controller covers its presenter.
enum class ModalPresentationStyle {
    /// A sheet over the presenter: the presenter stays on screen and gets no disappear calls.
    Default,
    /// Covers everything: the presenter disappears while the presented controller is up.
    FullScreen,
};

/// One screen: owns a lazily made view and receives the appearance life cycle from its container.
///
/// Containers (navigation, tabs, window, presentation) own the controllers they hold as QObject
/// children and delete them (deleteLater) when they are popped, removed or dismissed, so a
/// QPointer to a screen that is gone reads null.
class ViewController : public QObject {
    Q_OBJECT

public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    /// The root widget; the first call runs loadView() then viewDidLoad(), once.
    QWidget *view();
    bool isViewLoaded() const;

    QString title() const;
    void setTitle(const QString &title);

    // Navigation bar contents while this controller is on top of a navigation stack.
    QList<BarButtonItem> leftBarButtonItems() const;
    void setLeftBarButtonItems(const QList<BarButtonItem> &items);
    QList<BarButtonItem> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<BarButtonItem> &items);
    bool hidesBackButton() const;
    void setHidesBackButton(bool hides);

    TabBarItem tabBarItem() const;
    void setTabBarItem(const TabBarItem &item);

    /// The nearest enclosing navigation controller.
    NavigationController *navigationController() const;
    /// The nearest enclosing tab bar controller.
    TabBarController *tabBarController() const;
    /// The container this controller is a child of, if any.
    ViewController *parentViewController() const;
    QList<ViewController *> childViewControllers() const;
    /// The window this controller's hierarchy is shown in, if any.
    Window *window() const;

    /// The controller that presented this one (or an ancestor of it), if this one is presented.
    ViewController *presentingViewController() const;
    /// The controller this one currently presents, if any.
    ViewController *presentedViewController() const;

    ModalPresentationStyle modalPresentationStyle() const;
    void setModalPresentationStyle(ModalPresentationStyle style);

    /// Presents `controller` modally over this one's hierarchy and takes ownership of it.
    /// If something is already presented, the request goes to the topmost presented controller.
    void present(ViewController *controller, bool animated, std::function<void()> completion = {});
    /// Dismisses the controller this one presents, or, if it presents nothing, this controller
    /// itself from its presenter. `completion` runs once the dismissal has finished.
    void dismiss(bool animated, std::function<void()> completion = {});

    /// Whether the controller is between viewDidAppear and viewWillDisappear.
    bool isVisible() const;

    /// Orientations this screen allows while it is the topmost one; the window follows it.
    virtual InterfaceOrientations supportedInterfaceOrientations() const;

    // Containment, for container controllers.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();

    /// Appearance forwarding used by containers: begin calls viewWillAppear/viewWillDisappear,
    /// end calls the matching did-method. Repeated calls in the same state are ignored, and
    /// the calls reach the children this controller shows.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

signals:
    void titleChanged(const QString &title);
    void navigationItemChanged();
    void tabBarItemChanged();

protected:
    /// Makes the root widget; the default is an empty QWidget.
    virtual QWidget *loadView();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    /// Children that appear and disappear with this controller (containers return the visible ones).
    virtual QList<ViewController *> childrenForAppearance() const;

    /// Whether the controller is on screen or on its way there (containers forward transitions then).
    bool isAppearingOrVisible() const;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    friend class Window;

    QPointer<QWidget> m_view;
    bool m_viewLoaded = false;
    QString m_title;
    QList<BarButtonItem> m_leftItems;
    QList<BarButtonItem> m_rightItems;
    bool m_hidesBackButton = false;
    TabBarItem m_tabBarItem;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_presented;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::Default;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    /// Set on a presented controller whose presentation sent the presenter disappear calls.
    bool m_coversPresenter = false;
    /// Set while a dismissal of this controller runs; new presentations go below it.
    bool m_beingDismissed = false;
    QPointer<Window> m_window;
};

/// Swaps the shown child of a container without animation: `to` (already in place) appears and
/// `from` is hidden, with the appearance calls both get when the container is on screen.
void switchShownChild(ViewController *from, ViewController *to, bool containerShown);

} // namespace lumo::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(lumo::ui::InterfaceOrientations)
