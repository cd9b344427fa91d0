#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <functional>

namespace lumo::ui {

class TabBar;

/// Tabs of screens with a bar along the bottom. The selected screen's view fills the whole
/// controller view and the bar floats over its bottom edge, so screens keep their content above
/// it with tabBarHeight().
class TabBarController : public ViewController {
    Q_OBJECT

public:
    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    QList<ViewController *> viewControllers() const;
    /// Replaces the tabs (taking ownership; controllers left out are deleted). The selected
    /// controller stays selected when it is still there; otherwise the same index, clamped.
    void setViewControllers(const QList<ViewController *> &controllers);
    /// Removes and deletes the tab at `index`; out-of-range indexes change nothing.
    void removeViewControllerAt(int index);

    int selectedIndex() const;
    /// Switches tabs (no animation, as on the phone); an out-of-range index changes nothing.
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    TabBar *tabBar();
    bool isTabBarHidden() const;
    void setTabBarHidden(bool hidden);
    /// The bar's height, hidden or not (a hidden bar keeps its frame).
    int tabBarHeight() const;

    double tabBarAlpha() const;
    void setTabBarAlpha(double alpha);
    /// Fades the bar to `alpha` over `seconds` through the scheduler, then runs `completion`.
    void animateTabBarAlpha(double alpha, double seconds, std::function<void()> completion = {});

    /// Frame of tab `index` in the coordinates of this controller's view (empty when out of range).
    QRect frameForTab(int index);
    /// Frame of the middle tab, where a centre button sits.
    QRect middleItemFrame();

    InterfaceOrientations supportedInterfaceOrientations() const override;

signals:
    void selectedIndexChanged(int index);

protected:
    QWidget *loadView() override;
    QList<ViewController *> childrenForAppearance() const override;

private:
    void rebuildBar();
    void showSelected(ViewController *previous);
    void layoutBar();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<QPointer<ViewController>> m_tabs;
    int m_selected = -1;
    // Guarded: the bar goes with the view, which an enclosing container may delete first.
    QPointer<TabBar> m_bar;
    bool m_barHidden = false;
    double m_pendingAlpha = 1.0;
};

} // namespace lumo::ui
