/*
 * Hosts a root view controller in a fixed-size widget that turns by swapping its width and height.
 * Each window registers in a process-wide list. setRootViewController() swaps roots with an
 * optional cross dissolve and the matching appearance calls, then deletes the old root.
 * Orientation comes from the lock intersected with what the topmost presented controller supports;
 * it is rechecked after root changes and, from ViewController, after presentations end. Show and
 * hide events pass appearance calls to the root and the presented screens that are visible.
 */
#include "platform/ui/core/Window.h"

#include "platform/ui/core/Animation.h"

#include <QtGui/QScreen>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>

namespace lumo::ui {

namespace {
// A function-local static list: the constructor appends, the destructor removes, and windows()
// returns a copy.
QList<Window *> &allWindows()
{
    static QList<Window *> list;
    return list;
}
} // namespace

QList<Window *> Window::windows() { return allWindows(); }

Window::Window(Idiom idiom, QWidget *parent)
    : QWidget(parent), m_idiom(idiom)
{
    allWindows().append(this);
    setObjectName(QStringLiteral("mainWindow"));
    setFixedSize(portraitSize(idiom));
}

Window::~Window()
{
    allWindows().removeAll(this);
    // The root's view is a child widget; delete the controller first so it is not left with a
    // dangling hierarchy while the widgets go.
    delete m_root.data();
}

QSize Window::portraitSize(Idiom idiom)
{
    // Any idiom other than Tablet gets the phone size.
    return idiom == Idiom::Tablet ? QSize(820, 1180) : QSize(390, 844);
}

Idiom Window::idiom() const { return m_idiom; }

ViewController *Window::rootViewController() const { return m_root; }

void Window::setRootViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    // Setting the current root again, null included, only runs completion, with no appearance
    // calls.
    if (controller == m_root) {
        if (completion)
            completion();
        return;
    }
    QPointer<ViewController> old = m_root;
    m_root = controller;
    if (controller) {
        // Detaches a controller that was a container's child before the window takes QObject
        // ownership of it.
        controller->removeFromParentViewController();
        controller->setParent(this);
        controller->m_window = this;
        QWidget *v = controller->view();
        v->setParent(this);
        fillParent(v);
        v->show();
        v->raise();
        // Keep anything still presented over the old root above the incoming view until it goes.
    }
    // A hidden window sends no appearance calls now; showEvent() sends them later.
    const bool shown = isVisible();
    if (old && shown)
        old->beginAppearanceTransition(false, animated);
    if (controller && shown)
        controller->beginAppearanceTransition(true, animated);

    QPointer<QGraphicsOpacityEffect> effect;
    // The incoming root fades in from opacity 0; the outgoing root fades only when nothing comes
    // in.
    if (controller && animated) {
        effect = new QGraphicsOpacityEffect(controller->view());
        effect->setOpacity(0.0);
        controller->view()->setGraphicsEffect(effect);
    }
    // With nothing coming in, the dissolve is the old root fading out.
    QPointer<QGraphicsOpacityEffect> fading;
    if (!controller && animated && old && old->isViewLoaded()) {
        fading = new QGraphicsOpacityEffect(old->view());
        fading->setOpacity(1.0);
        old->view()->setGraphicsEffect(fading);
    }
    QPointer<ViewController> incoming(controller);
    animation::run(
        animated, animation::kCrossDissolveDuration, this,
        [effect, fading](double p) {
            if (effect)
                effect->setOpacity(p);
            if (fading)
                fading->setOpacity(1.0 - p);
        },
        [this, old, incoming, shown, completion] {
            // The old root ends its disappearance, loses its window link, is hidden and deleted
            // later; the new root then ends its appearance, and orientation is rechecked for the
            // new hierarchy.
            if (incoming && incoming->isViewLoaded())
                incoming->view()->setGraphicsEffect(nullptr);
            if (old) {
                if (shown)
                    old->endAppearanceTransition();
                old->m_window = nullptr;
                if (old->isViewLoaded())
                    old->view()->hide();
                old->deleteLater();
            }
            if (incoming && shown)
                incoming->endAppearanceTransition();
            updateOrientation();
            if (completion)
                completion();
        });
}

ViewController *Window::topmostViewController() const
{
    ViewController *vc = m_root;
    while (vc && vc->presentedViewController())
        vc = vc->presentedViewController();
    return vc;
}

void Window::setOrientationLock(InterfaceOrientations allowed)
{
    m_lock = allowed;
    updateOrientation();
}

InterfaceOrientations Window::orientationLock() const { return m_lock; }

InterfaceOrientation Window::orientation() const { return m_orientation; }

void Window::updateOrientation()
{
    // Example: lock Portrait|LandscapeRight, top screen allows only Portrait, window in
    // LandscapeRight: allowed is Portrait, so the window turns to Portrait. If the top screen
    // allows only LandscapeLeft, the intersection is empty and the lock applies, keeping
    // LandscapeRight.
    InterfaceOrientations allowed = m_lock;
    if (ViewController *top = topmostViewController())
        allowed &= top->supportedInterfaceOrientations();
    // A screen and a lock that share nothing: the lock wins, as it stands for the device.
    if (!allowed)
        allowed = m_lock;
    // Keeps the current orientation when allowed (or when even the lock is empty); else prefers
    // Portrait, then LandscapeRight, then LandscapeLeft.
    if (allowed.testFlag(m_orientation) || !allowed)
        return applyOrientation(m_orientation);
    if (allowed.testFlag(InterfaceOrientation::Portrait))
        return applyOrientation(InterfaceOrientation::Portrait);
    if (allowed.testFlag(InterfaceOrientation::LandscapeRight))
        return applyOrientation(InterfaceOrientation::LandscapeRight);
    applyOrientation(InterfaceOrientation::LandscapeLeft);
}

void Window::applyOrientation(InterfaceOrientation orientation)
{
    const QSize portrait = portraitSize(m_idiom);
    // Landscape uses the transposed portrait size: 390x844 becomes 844x390.
    const QSize size = orientation == InterfaceOrientation::Portrait ? portrait : portrait.transposed();
    if (this->size() != size) {
        setFixedSize(size);
        keepOnScreen();
    }
    if (orientation != m_orientation) {
        m_orientation = orientation;
        emit orientationChanged(orientation);
    }
}

void Window::keepOnScreen()
{
    // A turned window grows along the other axis; move it back inside the screen's free area
    // (its top-left corner wins when it is larger than the screen).
    if (!isWindow() || !isVisible() || !screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // Clamps the frame's top-left into the area. Example: area 1920 wide from x 0, frame 844 wide
    // at x 1500: min(1500, 1920 - 844 = 1076) = 1076, and max(0, 1076) keeps it.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

QList<ViewController *> Window::shownControllers() const
{
    // The root and the presented chain above it, minus everything a full-screen one covers.
    QList<ViewController *> chain;
    for (ViewController *vc = m_root; vc; vc = vc->m_presented)
        chain.append(vc);
    qsizetype first = 0;
    // The last full-screen controller sets the start; it is also marked as covering so its
    // dismissal gives its presenter appear calls. Example: root, full-screen A, sheet B gives A,
    // B.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        if (chain[i]->m_presentationStyle == ModalPresentationStyle::FullScreen) {
            chain[i]->m_coversPresenter = true;
            first = i;
        }
    }
    return chain.mid(first);
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QList<ViewController *> shown = shownControllers();
    // Every begin goes out before any end, bottom to top, without animation.
    for (ViewController *vc : shown)
        vc->beginAppearanceTransition(true, false);
    for (ViewController *vc : shown)
        vc->endAppearanceTransition();
    updateOrientation();
}

void Window::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    QList<ViewController *> shown = shownControllers();
    // Hiding reverses the order so the top screen starts disappearing first.
    std::reverse(shown.begin(), shown.end());
    for (ViewController *vc : shown)
        vc->beginAppearanceTransition(false, false);
    for (ViewController *vc : shown)
        vc->endAppearanceTransition();
}

} // namespace lumo::ui
