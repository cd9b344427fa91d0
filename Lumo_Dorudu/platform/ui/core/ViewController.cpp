/*
 * Implements the screen controller: a lazily made view, navigation and tab items that signal their
 * changes, the parent/child containment tree, modal presentation and dismissal with vertical
 * slides, and the appearance life cycle. Presentations hang off the root of a containment tree, so
 * a child that presents, dismisses or asks what is presented is redirected to its root. present()
 * and dismiss() set the m_presenting/m_presented links and send begin-appearance calls at once,
 * then finish in an animation completion that sends the end calls, deletes dismissed controllers
 * and asks the window to recheck its orientation. beginAppearanceTransition() and
 * endAppearanceTransition() work as a pair, and the Appearance state makes repeated calls do
 * nothing.
 */
#include "platform/ui/core/ViewController.h"

#include "platform/ui/core/Animation.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/core/Window.h"

#include <QtWidgets/QWidget>

namespace lumo::ui {

namespace {
/// A default-style sheet leaves this much of the presenter showing above it.
constexpr int kSheetTopInset = 44;

// Follows parent links to the top of the containment tree; a controller without a parent is its
// own root, and null stays null.
ViewController *rootAncestor(ViewController *vc)
{
    while (vc && vc->parentViewController())
        vc = vc->parentViewController();
    return vc;
}
} // namespace

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

// Clears the presenter's link only while it still points here, so a presenter that has moved on to
// another controller keeps that link.
ViewController::~ViewController()
{
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    if (m_parent)
        m_parent->m_children.removeAll(this);
    delete m_view.data();
}

// loadView() may return null, in which case an empty widget stands in; since m_view is set before
// viewDidLoad(), a view() call inside viewDidLoad() does not load again.
QWidget *ViewController::view()
{
    if (!m_view) {
        m_view = loadView();
        if (!m_view)
            m_view = new QWidget;
        m_viewLoaded = true;
        viewDidLoad();
    }
    return m_view;
}

// Both parts are needed: m_view is a QPointer, so a view deleted with its parent widget reads as
// not loaded even though it was loaded once.
bool ViewController::isViewLoaded() const { return m_viewLoaded && m_view; }

QString ViewController::title() const { return m_title; }

void ViewController::setTitle(const QString &title)
{
    // An unchanged title emits neither signal, unlike the item setters below, which emit on every
    // call.
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
    emit navigationItemChanged();
}

QList<BarButtonItem> ViewController::leftBarButtonItems() const { return m_leftItems; }

void ViewController::setLeftBarButtonItems(const QList<BarButtonItem> &items)
{
    m_leftItems = items;
    emit navigationItemChanged();
}

QList<BarButtonItem> ViewController::rightBarButtonItems() const { return m_rightItems; }

void ViewController::setRightBarButtonItems(const QList<BarButtonItem> &items)
{
    m_rightItems = items;
    emit navigationItemChanged();
}

bool ViewController::hidesBackButton() const { return m_hidesBackButton; }

void ViewController::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit navigationItemChanged();
}

TabBarItem ViewController::tabBarItem() const { return m_tabBarItem; }

void ViewController::setTabBarItem(const TabBarItem &item)
{
    m_tabBarItem = item;
    emit tabBarItemChanged();
}

NavigationController *ViewController::navigationController() const
{
    // Only containment parents are searched; qobject_cast also matches subclasses of
    // NavigationController.
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *tabs = qobject_cast<TabBarController *>(p))
            return tabs;
    }
    // A screen presented over the tabs still belongs to them.
    if (ViewController *presenter = presentingViewController())
        return presenter->tabBarController();
    return nullptr;
}

ViewController *ViewController::parentViewController() const { return m_parent; }

// Entries whose controller has been deleted read null through their QPointer and are left out.
QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> out;
    for (const auto &c : m_children) {
        if (c)
            out.append(c);
    }
    return out;
}

// Alternates between climbing to the root and jumping to that root's presenter, until a root
// attached to a window is found; a chain that ends without one gives null.
Window *ViewController::window() const
{
    const ViewController *vc = this;
    while (true) {
        while (vc->m_parent)
            vc = vc->m_parent;
        if (vc->m_window)
            return vc->m_window;
        if (!vc->m_presenting)
            return nullptr;
        vc = vc->m_presenting;
    }
}

ViewController *ViewController::presentingViewController() const
{
    // Checks this controller and then each ancestor, so a child inside a presented container
    // reports the container's presenter.
    for (const ViewController *vc = this; vc; vc = vc->m_parent) {
        if (vc->m_presenting)
            return vc->m_presenting;
    }
    return nullptr;
}

ViewController *ViewController::presentedViewController() const
{
    if (m_presented)
        return m_presented;
    // A child asks on behalf of its root, which is where presentations hang.
    ViewController *root = rootAncestor(const_cast<ViewController *>(this));
    // A root that presents nothing, or this controller being its own root, gives null.
    return root != this ? root->m_presented.data() : nullptr;
}

ModalPresentationStyle ViewController::modalPresentationStyle() const { return m_presentationStyle; }

void ViewController::setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }

void ViewController::present(ViewController *controller, bool animated, std::function<void()> completion)
{
    // Refuses null, this controller itself, and any controller that is already presented or
    // already a child.
    if (!controller || controller == this || controller->m_presenting || controller->m_parent) {
        qWarning("ViewController::present: controller is already shown elsewhere");
        return;
    }
    // The topmost presented controller presents, skipping those already on their way out (their
    // dismissal deletes them, and would take a controller presented over them along).
    ViewController *presenter = rootAncestor(this);
    // Example: root A presents B, which presents C; with C not leaving, the walk goes A, B, C and
    // C presents; with C being dismissed it stops at B.
    while (presenter->m_presented && !presenter->m_presented->m_beingDismissed)
        presenter = rootAncestor(presenter->m_presented);
    if (presenter == controller)
        return;

    // A presenter that is itself presented puts the new view in the same host widget as its own,
    // so stacked screens are siblings; otherwise the window hosts it, and the presenter's view is
    // the last resort.
    QWidget *host = nullptr;
    if (presenter->m_presenting)
        host = presenter->view()->parentWidget();
    else if (Window *w = presenter->window())
        host = w;
    if (!host)
        host = presenter->view();

    // The presenter takes QObject ownership, and both links are set before any animation, so a
    // second present() in the meantime goes above this one.
    controller->setParent(presenter);
    controller->m_presenting = presenter;
    presenter->m_presented = controller;

    // Only a full-screen presentation over a presenter that is on screen sends the presenter
    // disappear calls; a sheet leaves it appeared.
    const bool fullScreen = controller->m_presentationStyle == ModalPresentationStyle::FullScreen;
    const bool presenterShown = presenter->m_appearance == Appearance::Appeared
        || presenter->m_appearance == Appearance::Appearing;
    controller->m_coversPresenter = fullScreen && presenterShown;

    QWidget *v = controller->view();
    v->setParent(host);
    // A sheet keeps kSheetTopInset free at the top of the host.
    const QMargins margins = fullScreen ? QMargins() : QMargins(0, kSheetTopInset, 0, 0);
    fillParent(v, margins);
    v->raise();
    v->show();

    // The presenter starts disappearing before the new controller starts appearing; a presenter
    // not on screen gives neither call.
    if (controller->m_coversPresenter)
        presenter->beginAppearanceTransition(false, animated);
    if (presenterShown)
        controller->beginAppearanceTransition(true, animated);

    QPointer<ViewController> presented(controller);
    QPointer<QWidget> pv(v);
    // What lies below takes no input while the new screen rises over it: a double click would
    // otherwise present twice. (Without a window the new screen rises inside the presenter's view.)
    QPointer<QObject> hold = presenter->isViewLoaded() && host != presenter->view() ? holdInput(presenter->view()) : nullptr;
    // The view starts one travel below its final place, at the host's bottom edge. Example: host
    // 844 high, sheet at y 44: travel is 800, y is 844 at p=0, 444 at p=0.5 and 44 at p=1.
    const int finalY = v->y();
    const int travel = host->height() - finalY;
    animation::run(
        animated, animation::kTransitionDuration, presenter,
        [pv, finalY, travel](double p) {
            if (pv)
                pv->move(pv->x(), finalY + int((1.0 - p) * travel));
        },
        [presenter = QPointer<ViewController>(presenter), presented, pv, margins, completion, hold] {
            // Everything is reached through QPointers because either side may be deleted during
            // the slide; the end calls follow the order of the begin calls, and orientation is
            // rechecked because the topmost controller changed.
            delete hold.data();
            if (pv)
                fillParent(pv, margins);
            if (presented && presented->m_coversPresenter && presenter)
                presenter->endAppearanceTransition();
            if (presented)
                presented->endAppearanceTransition();
            if (presenter) {
                if (Window *w = presenter->window())
                    w->updateOrientation();
            }
            if (completion)
                completion();
        });
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    // Picks what to dismiss: what this controller presents, else what its root presents, else this
    // controller's own presentation through its presenter; when none apply, completion runs at
    // once.
    ViewController *presenter = nullptr;
    if (m_presented) {
        presenter = this;
    } else if (ViewController *root = rootAncestor(this); root != this && root->m_presented) {
        presenter = root;
    } else if (ViewController *p = presentingViewController()) {
        p->dismiss(animated, std::move(completion));
        return;
    }
    if (!presenter) {
        if (completion)
            completion();
        return;
    }

    // Everything presented above the dismissed controller goes with it; only the top one is seen leaving.
    if (presenter->m_presented->m_beingDismissed) {
        // Already leaving: report the end together with the dismissal under way.
        QPointer<ViewController> leaving(presenter->m_presented);
        // The earlier dismissal deletes the leaving controller with deleteLater(), so its
        // destroyed signal marks the end; with presenter as context the connection goes if the
        // presenter is deleted first.
        connect(leaving, &QObject::destroyed, presenter, [completion] {
            if (completion)
                completion();
        });
        return;
    }
    // Example: A presents B and B presents C: the chain is B, C. Each is marked as leaving so
    // present() places new screens below it.
    QList<QPointer<ViewController>> chain;
    for (ViewController *p = presenter->m_presented; p; p = rootAncestor(p)->m_presented) {
        chain.append(p);
        p->m_beingDismissed = true;
    }
    // Disappear calls start at the top of the chain: C, then B.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->beginAppearanceTransition(false, animated);
    // The presenter gets appear calls only if the bottom of the chain was covering it.
    const bool uncover = chain.first()->m_coversPresenter;
    if (uncover)
        presenter->beginAppearanceTransition(true, animated);

    // Everything above the first one vanishes at once so only the first is seen sliding.
    for (int i = 1; i < chain.size(); ++i) {
        if (chain[i]->isViewLoaded())
            chain[i]->view()->hide();
    }
    QPointer<QWidget> leaving = chain.first()->isViewLoaded() ? chain.first()->view() : nullptr;
    const int startY = leaving ? leaving->y() : 0;
    // Slides down to its parent's bottom edge. Example: starting at y 44 in an 844-high parent,
    // travel is 800. A view never loaded or without a parent gives travel 0.
    const int travel = leaving && leaving->parentWidget() ? leaving->parentWidget()->height() - startY : 0;

    animation::run(
        animated, animation::kTransitionDuration, presenter,
        [leaving, startY, travel](double p) {
            if (leaving)
                leaving->move(leaving->x(), startY + int(p * travel));
        },
        [presenter = QPointer<ViewController>(presenter), chain, uncover, completion] {
            // Tears down from the top: end the disappearance, hide, unlink from the presenter only
            // if it still points here, then delete later; entries deleted meanwhile read null and
            // are skipped.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                ViewController *vc = *it;
                if (!vc)
                    continue;
                vc->endAppearanceTransition();
                if (vc->isViewLoaded())
                    vc->view()->hide();
                if (vc->m_presenting && vc->m_presenting->m_presented == vc)
                    vc->m_presenting->m_presented = nullptr;
                vc->m_presenting = nullptr;
                vc->deleteLater();
            }
            if (presenter) {
                // The presenter finishes appearing only after the whole chain is gone.
                if (uncover)
                    presenter->endAppearanceTransition();
                if (Window *w = presenter->window())
                    w->updateOrientation();
            }
            if (completion)
                completion();
        });
}

bool ViewController::isVisible() const { return m_appearance == Appearance::Appeared; }

bool ViewController::isAppearingOrVisible() const
{
    return m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
}

InterfaceOrientations ViewController::supportedInterfaceOrientations() const
{
    return InterfaceOrientation::Portrait;
}

// Ignores null, this controller and a current child; a child of another container is detached
// first. Views and appearance are left to the caller.
void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->setParent(this);
    child->m_parent = this;
    m_children.append(child);
}

// The QObject parent is cleared too, so the container no longer deletes this controller.
void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
    setParent(nullptr);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // These guards make a second begin in the same direction a no-op, including one sent while
    // already appeared or disappeared.
    if (appearing && (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared))
        return;
    if (!appearing && (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared))
        return;
    // Kept for the did-call that endAppearanceTransition() sends later.
    m_transitionAnimated = animated;
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    if (appearing) {
        // Loads the view before viewWillAppear() runs, so the hook can use it.
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // Children get their calls after this controller, so a container's will-methods run before its
    // children's.
    for (ViewController *child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        // An end without a matching begin does nothing and is not passed on to children.
        return;
    }
    for (ViewController *child : childrenForAppearance())
        child->endAppearanceTransition();
}

QWidget *ViewController::loadView() { return new QWidget; }
void ViewController::viewDidLoad() {}
void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

QList<ViewController *> ViewController::childrenForAppearance() const { return childViewControllers(); }

// Order when the container is shown: `from` will-disappear, `to` will-appear, `from` hidden, then
// both did-calls. When it is not shown, `from` is only hidden. `to`'s view is never shown here.
void switchShownChild(ViewController *from, ViewController *to, bool containerShown)
{
    if (containerShown) {
        if (from)
            from->beginAppearanceTransition(false, false);
        if (to)
            to->beginAppearanceTransition(true, false);
    }
    if (from && from->isViewLoaded())
        from->view()->hide();
    if (containerShown) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
}

} // namespace lumo::ui
