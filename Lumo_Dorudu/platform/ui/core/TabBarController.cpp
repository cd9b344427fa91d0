/*
 * Keeps a list of child controllers, shows only the selected one's view filling the root widget
 * and pins a TabBar over the bottom kHeight rows. m_selected is the one record of the selection:
 * setSelectedIndex and setViewControllers change it, showSelected swaps the shown child's view and
 * appearance calls, and rebuildBar copies each child's tabBarItem and the selection into the bar.
 * An event filter on the root lays the bar out on every resize. Alpha set before the view loads is
 * kept in m_pendingAlpha and applied in loadView.
 */
#include "platform/ui/core/TabBarController.h"

#include "platform/ui/core/Animation.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/Window.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace lumo::ui {

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
{
}

TabBarController::~TabBarController() = default;

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &vc : m_tabs) {
        if (vc)
            out.append(vc);
    }
    return out;
}

QWidget *TabBarController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("tabBarControllerView"));
    root->resize(Window::portraitSize(Idiom::Phone));
    m_bar = new TabBar(root);
    m_bar->setVisible(!m_barHidden);
    m_bar->setAlpha(m_pendingAlpha);
    // setSelectedIndex ignores a tap on the tab already selected.
    connect(m_bar, &TabBar::itemTapped, this, &TabBarController::setSelectedIndex);
    // The filter keeps the bar pinned to the bottom edge as the root is resized.
    root->installEventFilter(this);
    if (ViewController *selected = selectedViewController()) {
        QWidget *v = selected->view();
        v->setParent(root);
        fillParent(v);
        v->show();
    }
    rebuildBar();
    return root;
}

void TabBarController::layoutBar()
{
    if (!m_bar || !m_bar->parentWidget())
        return;
    const QWidget *root = m_bar->parentWidget();
    // Example: a root 600 high puts the bar at y 551, 49 high; raising keeps it above the child
    // view reparented into the same root.
    m_bar->setGeometry(0, root->height() - TabBar::kHeight, root->width(), TabBar::kHeight);
    m_bar->raise();
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the bar is being destroyed its buttons still send enter and leave
    // events to the host, and the bar is no longer a TabBar to look into.
    if (event->type() == QEvent::Resize && m_bar && watched == m_bar->parentWidget())
        layoutBar();
    return ViewController::eventFilter(watched, event);
}

QList<ViewController *> TabBarController::childrenForAppearance() const
{
    if (ViewController *selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    ViewController *previous = selectedViewController();
    const QList<ViewController *> old = viewControllers();
    QList<ViewController *> next;
    // Null, self and repeated entries are dropped, keeping the first occurrence.
    for (ViewController *vc : controllers) {
        if (vc && vc != this && !next.contains(vc))
            next.append(vc);
    }
    m_tabs.clear();
    for (ViewController *vc : next) {
        if (!old.contains(vc)) {
            addChildViewController(vc);
            connect(vc, &ViewController::tabBarItemChanged, this, [this] { rebuildBar(); });
        }
        m_tabs.append(vc);
    }
    // The previous tab is followed by identity: [A, B, C] with B selected, set to [C, B], gives 1;
    // if it is gone the old index clamps, so 2 with two tabs left gives 1 and -1 with any tabs
    // gives 0. No selectedIndexChanged is emitted here.
    if (next.isEmpty())
        m_selected = -1;
    else if (previous && next.contains(previous))
        m_selected = int(next.indexOf(previous));
    else
        m_selected = std::clamp(m_selected, 0, int(next.size()) - 1);

    // The leaving selected tab gets its disappear calls before it is deleted.
    showSelected(previous);
    for (ViewController *vc : old) {
        if (next.contains(vc))
            continue;
        // Removes the tabBarItemChanged lambda connected on adoption, whose context object is
        // this.
        disconnect(vc, nullptr, this, nullptr);
        if (vc->isViewLoaded())
            vc->view()->hide();
        vc->removeFromParentViewController();
        vc->deleteLater();
    }
    rebuildBar();
}

void TabBarController::removeViewControllerAt(int index)
{
    QList<ViewController *> tabs = viewControllers();
    // An out-of-range index is ignored.
    if (index < 0 || index >= tabs.size())
        return;
    tabs.removeAt(index);
    setViewControllers(tabs);
}

int TabBarController::selectedIndex() const { return m_selected; }

ViewController *TabBarController::selectedViewController() const
{
    const QList<ViewController *> tabs = viewControllers();
    return m_selected >= 0 && m_selected < tabs.size() ? tabs[m_selected] : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    const QList<ViewController *> tabs = viewControllers();
    // Out-of-range and unchanged indexes return early; this is the only place selectedIndexChanged
    // is emitted.
    if (index < 0 || index >= tabs.size() || index == m_selected)
        return;
    ViewController *previous = selectedViewController();
    m_selected = index;
    showSelected(previous);
    if (m_bar)
        m_bar->setSelectedIndex(m_selected);
    emit selectedIndexChanged(m_selected);
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    // indexOf gives -1 for a controller not in the list, which setSelectedIndex ignores.
    setSelectedIndex(int(viewControllers().indexOf(controller)));
}

void TabBarController::showSelected(ViewController *previous)
{
    ViewController *current = selectedViewController();
    if (current == previous)
        return;
    const bool shown = isAppearingOrVisible();
    // The new view is moved into the root only once this controller's view is loaded; layoutBar
    // raises the bar over it again.
    if (current && isViewLoaded()) {
        QWidget *v = current->view();
        v->setParent(view());
        fillParent(v);
        v->show();
        layoutBar();
    }
    switchShownChild(previous, current, shown);
    if (Window *w = window())
        w->updateOrientation();
}

void TabBarController::rebuildBar()
{
    if (!m_bar)
        return;
    QList<TabBarItem> items;
    for (ViewController *vc : viewControllers())
        items.append(vc->tabBarItem());
    m_bar->setItems(items);
    // The selection is set again after setItems, since setItems may have clamped the bar's own
    // copy.
    m_bar->setSelectedIndex(m_selected);
    layoutBar();
}

TabBar *TabBarController::tabBar()
{
    view();
    return m_bar;
}

bool TabBarController::isTabBarHidden() const { return m_barHidden; }

void TabBarController::setTabBarHidden(bool hidden)
{
    m_barHidden = hidden;
    if (m_bar)
        m_bar->setVisible(!hidden);
}

int TabBarController::tabBarHeight() const { return TabBar::kHeight; }

// Before the view is loaded there is no bar, so the stored value is reported.
double TabBarController::tabBarAlpha() const { return m_bar ? m_bar->alpha() : m_pendingAlpha; }

void TabBarController::setTabBarAlpha(double alpha)
{
    m_pendingAlpha = std::clamp(alpha, 0.0, 1.0);
    if (m_bar)
        m_bar->setAlpha(m_pendingAlpha);
}

void TabBarController::animateTabBarAlpha(double alpha, double seconds, std::function<void()> completion)
{
    // Starts from the current alpha: going from 1 to 0, p = 0.25 sets 0.75.
    const double from = tabBarAlpha();
    const double to = std::clamp(alpha, 0.0, 1.0);
    animation::run(
        true, seconds, this, [this, from, to](double p) { setTabBarAlpha(from + (to - from) * p); },
        std::move(completion));
}

QRect TabBarController::frameForTab(int index)
{
    // tabBar() loads the view, and layoutBar places the bar before its item frame is read; the
    // frame is moved into the root's coordinates, and an empty rect means no such tab.
    TabBar *bar = tabBar();
    layoutBar();
    const QRect frame = bar->itemFrame(index);
    return frame.isEmpty() ? QRect() : frame.translated(bar->pos());
}

QRect TabBarController::middleItemFrame()
{
    const int count = tabBar()->count();
    // Index count / 2: 5 tabs give the third (index 2), 4 tabs give index 2 as well.
    return count > 0 ? frameForTab(count / 2) : QRect();
}

InterfaceOrientations TabBarController::supportedInterfaceOrientations() const
{
    if (ViewController *selected = selectedViewController())
        return selected->supportedInterfaceOrientations();
    return ViewController::supportedInterfaceOrientations();
}

} // namespace lumo::ui
