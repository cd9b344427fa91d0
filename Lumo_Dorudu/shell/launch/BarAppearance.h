#pragma once

#include <QtGui/QColor>

namespace lumo::ui {
class NavigationBar;
class TabBar;
} // namespace lumo::ui

namespace lumo {

/// Colours every tab bar and navigation bar takes when made, set once by the launch routine.
struct BarAppearance {
    QColor tabBarBackground = Qt::white;
    QColor tabBarTint = Qt::white;
    QColor tabBarBarTint = Qt::white;
    QColor navigationBarBarTint = Qt::white;

    static BarAppearance &shared();
    /// The named colours "PrimaryColor", "MyWhiteColor" and "MyBackgroundColor" (white when missing).
    static BarAppearance fromAssets();

    void apply(ui::TabBar *bar) const;
    void apply(ui::NavigationBar *bar) const;
};

} // namespace lumo
