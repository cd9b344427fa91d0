#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>

namespace lumo::ui {
class NavigationBar;
class TabBar;
} // namespace lumo::ui

namespace lumo {

/// Colours every tab bar and navigation bar takes, set once by the launch routine. Bars made
/// later take them when made; set() also recolours the bars that exist already (the root made
/// before the launch routine reaches its bar colours).
struct BarAppearance {
    QColor tabBarBackground = Qt::white;
    QColor tabBarTint = Qt::white;
    QColor tabBarBarTint = Qt::white;
    QColor navigationBarBarTint = Qt::white;
    QIcon backIndicator;

    static BarAppearance &shared();
    /// Makes `appearance` the shared one and applies it to every tab bar and navigation bar there is.
    static void set(const BarAppearance &appearance);
    /// The named colours "PrimaryColor", "MyWhiteColor" and "MyBackgroundColor" (white when missing).
    static BarAppearance fromAssets();

    void apply(ui::TabBar *bar) const;
    void apply(ui::NavigationBar *bar) const;
};

} // namespace lumo
