/*
 * Keeps a stack of child screens and moves between them with a sliding transition under a
 * NavigationBar that floats over their top edge. Push, pop, popTo and setViewControllers each
 * finish any pending transition, edit m_stack, then hand the old top, new top and removed
 * controllers to transition(). transition() attaches the incoming view, starts appearance calls,
 * refreshes the bar and stores a finish closure in m_pendingFinish. That closure runs when the
 * slide ends, or sooner when the next stack edit calls finishPendingTransition(); only there are
 * removed controllers detached and deleted. The content widget and bar exist only after loadView,
 * and until then attaching and refreshing the bar do nothing.
 */
#include "platform/ui/core/NavigationController.h"

#include "platform/ui/core/Animation.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/Window.h"

#include <QtWidgets/QWidget>

namespace lumo::ui {

NavigationController::NavigationController(ViewController *root, QObject *parent)
    : ViewController(parent)
{
    // Pushed before any view exists, so attach and refreshBar are no-ops here; loadView attaches
    // the top and fills the bar later.
    if (root)
        pushViewController(root, false);
}

NavigationController::~NavigationController() = default;

// m_stack holds QPointers, so a controller deleted elsewhere turns into a null entry; this skips
// them, and the counts and indexes below all work on this filtered list.
QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &vc : m_stack) {
        if (vc)
            out.append(vc);
    }
    return out;
}

ViewController *NavigationController::topViewController() const
{
    // Walks from the end so a null entry at the top falls through to the next live controller.
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    if (ViewController *presented = presentedViewController())
        return presented;
    return topViewController();
}

namespace {
/// The screens fill the whole view and the bar floats over their top edge, as on the phone,
/// where screens place their content below navigationBar()->height() themselves.
class NavigationView : public QWidget {
public:
    QWidget *content = nullptr;
    QWidget *bar = nullptr;

protected:
    // The content widget fills the view and the bar takes the top kHeight rows at full width;
    // raising it keeps the bar above the content widget, which holds every screen's view.
    void resizeEvent(QResizeEvent *) override
    {
        if (content)
            content->setGeometry(rect());
        if (bar) {
            bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
            bar->raise();
        }
    }
};
} // namespace

QWidget *NavigationController::loadView()
{
    auto *root = new NavigationView;
    root->setObjectName(QStringLiteral("navigationView"));
    m_content = new QWidget(root);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_bar = new NavigationBar(root);
    m_bar->setVisible(!m_barHidden);
    // With a single controller popViewController returns at once, so a tap on the root screen does
    // nothing.
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    root->content = m_content;
    root->bar = m_bar;
    // Sized like the phone until a container gives it its real size, so pushed views start sized.
    root->resize(Window::portraitSize(Idiom::Phone));
    m_content->setGeometry(root->rect());
    m_bar->setGeometry(0, 0, root->width(), NavigationBar::kHeight);
    // Only the top is attached; lower controllers are attached when a pop makes them the target.
    if (ViewController *top = topViewController())
        attach(top);
    refreshBar();
    return root;
}

QList<ViewController *> NavigationController::childrenForAppearance() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

void NavigationController::attach(ViewController *controller)
{
    // Does nothing before loadView, while m_content is still null.
    if (!controller || !m_content)
        return;
    QWidget *v = controller->view();
    if (v->parentWidget() != m_content)
        v->setParent(m_content);
    fillParent(v);
    v->raise();
    v->show();
    // The bar is raised again so that it stays above the content widget.
    if (m_bar)
        m_bar->raise();
}

NavigationBar *NavigationController::navigationBar()
{
    // Called for its side effect of loading the view, which is where m_bar is created.
    view();
    return m_bar;
}

bool NavigationController::isNavigationBarHidden() const { return m_barHidden; }

// The animated flag is ignored and the change is immediate; before loadView only the flag is
// stored, and loadView applies it.
void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    if (m_bar)
        m_bar->setVisible(!hidden);
}

// Counts as transitioning while a finish closure is stored and has not run yet.
bool NavigationController::isTransitioning() const { return bool(m_pendingFinish); }

InterfaceOrientations NavigationController::supportedInterfaceOrientations() const
{
    if (ViewController *top = topViewController())
        return top->supportedInterfaceOrientations();
    return ViewController::supportedInterfaceOrientations();
}

void NavigationController::refreshBar()
{
    // The back button is offered only when there is a live controller below the top.
    if (m_bar)
        m_bar->showItem(topViewController(), viewControllers().size() > 1);
}

void NavigationController::finishPendingTransition()
{
    // The member is cleared before the closure runs, so a push started from inside it (for example
    // from a didShowViewController handler) finds no pending finish and stores its own without
    // this call rerunning the old one.
    auto finish = std::move(m_pendingFinish);
    m_pendingFinish = nullptr;
    if (finish)
        finish();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // Null, self and duplicates are ignored silently; a controller owned by another parent, or
    // presented, is refused with a warning.
    if (!controller || controller == this || viewControllers().contains(controller))
        return;
    if ((controller->parentViewController() && controller->parentViewController() != this)
        || controller->presentingViewController()) {
        qWarning("NavigationController: pushed controller is already shown elsewhere");
        return;
    }
    // Finishing first hides the previous outgoing view and deletes its removed controllers before
    // the current top is read.
    finishPendingTransition();
    ViewController *from = topViewController();
    addChildViewController(controller);
    m_stack.append(controller);
    // The bar follows only the top controller; changes from buried screens are picked up by the
    // refreshBar in transition() when they become top again.
    connect(controller, &ViewController::navigationItemChanged, this, [this, controller] {
        if (controller == topViewController())
            refreshBar();
    });
    transition(from, controller, {}, Direction::Forward, animated);
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (viewControllers().size() <= 1)
        return nullptr;
    ViewController *top = topViewController();
    // Pops to the second controller from the top: with stack [A, B, C] the target is B, popTo
    // returns [C] and C is returned; the top is read first because popTo rewrites m_stack.
    const QList<ViewController *> popped = popToViewController(viewControllers().at(viewControllers().size() - 2), animated);
    return popped.isEmpty() ? nullptr : top;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    // With stack [A, B, C] this returns [B, C]; with one controller or none it returns an empty
    // list and runs no transition.
    const QList<ViewController *> stack = viewControllers();
    if (stack.size() <= 1)
        return {};
    return popToViewController(stack.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    finishPendingTransition();
    const QList<ViewController *> stack = viewControllers();
    const int index = stack.indexOf(controller);
    // A controller not in the stack, or already on top, leaves the stack unchanged, though any
    // pending transition has still been finished.
    if (index < 0 || index == stack.size() - 1)
        return {};
    // Popped controllers stay children until the finish closure deletes them; m_stack is rebuilt
    // from the filtered list, which also drops null entries.
    const QList<ViewController *> removed = stack.mid(index + 1);
    m_stack.clear();
    for (ViewController *vc : stack.mid(0, index + 1))
        m_stack.append(vc);
    transition(removed.last(), controller, removed, Direction::Back, animated);
    return removed;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishPendingTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = topViewController();
    QList<ViewController *> next;
    // Null, self and repeated entries are dropped, keeping the first occurrence.
    for (ViewController *vc : controllers) {
        if (vc && vc != this && !next.contains(vc))
            next.append(vc);
    }
    QList<ViewController *> removed;
    for (ViewController *vc : old) {
        if (!next.contains(vc))
            removed.append(vc);
    }
    m_stack.clear();
    for (ViewController *vc : next) {
        // Only newcomers are adopted and connected; controllers already in the stack keep their
        // existing connection.
        if (!old.contains(vc)) {
            addChildViewController(vc);
            connect(vc, &ViewController::navigationItemChanged, this, [this, vc] {
                if (vc == topViewController())
                    refreshBar();
            });
        }
        m_stack.append(vc);
    }
    ViewController *to = topViewController();
    // None when the top is unchanged, Back when the new top was already in the stack ([A, B, C] to
    // [A, B]), Forward otherwise ([A] to [A, D]).
    const Direction direction = to == from ? Direction::None
        : (to && old.contains(to)) ? Direction::Back : Direction::Forward;
    transition(from, to, removed, direction, animated);
}

void NavigationController::transition(ViewController *from, ViewController *to,
                                      const QList<ViewController *> &removed, Direction direction, bool animated)
{
    // Each transition gets a fresh id; the step and completion lambdas compare it with
    // m_transitionId, so an older slide stops moving views and cannot finish a newer transition.
    const quint64 id = ++m_transitionId;
    // Appearance calls go out only when this controller is itself on screen or appearing.
    const bool shown = isAppearingOrVisible();
    // With no direction or the same top, nothing is attached, hidden or held; the finish closure
    // then only refits the top, deletes removed controllers and updates the orientation.
    const bool moving = direction != Direction::None && from != to;
    if (moving && to)
        attach(to);
    // On a pop the outgoing view is raised over the incoming one so it slides away on top.
    if (moving && direction == Direction::Back && from && from->isViewLoaded())
        from->view()->raise();
    if (moving && shown) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    refreshBar();

    // QPointers let the closure skip controllers deleted before it runs.
    QList<QPointer<ViewController>> gone;
    for (ViewController *vc : removed)
        gone.append(vc);
    QPointer<ViewController> fromP(from), toP(to);
    // The screen on its way out takes no input until the transition ends: the second click of a
    // double click still finds it under the pointer while the new screen slides in, and would
    // open that screen a second time.
    QPointer<QObject> hold = moving && from && from->isViewLoaded() ? holdInput(from->view()) : nullptr;
    m_pendingFinish = [this, fromP, toP, gone, shown, moving, hold] {
        // Deleting the hold object ends the input block set on the outgoing view.
        delete hold.data();
        if (fromP && fromP->isViewLoaded() && moving)
            fromP->view()->hide();
        // The slide has moved the incoming view, so fillParent is applied to it again at the end.
        if (toP && toP->isViewLoaded())
            fillParent(toP->view());
        if (moving && shown) {
            if (fromP)
                fromP->endAppearanceTransition();
            if (toP)
                toP->endAppearanceTransition();
        }
        for (const auto &vc : gone) {
            if (!vc)
                continue;
            // Removes the navigationItemChanged lambda connected at push, whose context object is
            // this.
            disconnect(vc, nullptr, this, nullptr);
            if (vc->isViewLoaded())
                vc->view()->hide();
            vc->removeFromParentViewController();
            vc->deleteLater();
        }
        if (moving && toP)
            emit didShowViewController(toP);
        if (Window *w = window())
            w->updateOrientation();
    };

    // A width of 0 (no content widget yet) turns the animation off.
    const int width = m_content ? m_content->width() : 0;
    // Right-to-left layouts mirror every offset.
    const int sign = (m_content && m_content->layoutDirection() == Qt::RightToLeft) ? -1 : 1;
    const bool forward = direction == Direction::Forward;
    QPointer<QWidget> fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    QPointer<QWidget> toView = to && to->isViewLoaded() ? to->view() : nullptr;
    animation::run(
        animated && moving && width > 0, animation::kTransitionDuration, this,
        [this, id, fromView, toView, width, sign, forward](double p) {
            if (id != m_transitionId)
                return;
            // The incoming screen slides over from the trailing side; the outgoing one drifts a third.
            const int full = sign * width;
            if (forward) {
                if (toView)
                    toView->move(int((1.0 - p) * full), toView->y());
                if (fromView)
                    fromView->move(int(-p * full / 3), fromView->y());
            } else {
                if (fromView)
                    fromView->move(int(p * full), fromView->y());
                if (toView)
                    toView->move(int(-(1.0 - p) * full / 3), toView->y());
            }
        },
        [this, id] {
            // A stale completion is ignored; the newer transition already ran this one's closure
            // through finishPendingTransition.
            if (id == m_transitionId)
                finishPendingTransition();
        });
}

} // namespace lumo::ui
