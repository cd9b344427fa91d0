#pragma once

namespace lumo {

namespace ui {
class TabBarController;
}

/// Index of the downloads tab among the five tabs the shell builds.
inline constexpr int kDownloadsTabIndex = 3;
/// How long the tab bar takes to fade in once the server check has answered.
inline constexpr double kTabBarRevealSeconds = 1.0;

/// Shows `tabs`' bar from alpha 0 to 1 over one second. Without live TV the downloads tab goes
/// first, but only while all five tabs are there, so a second reveal never removes another tab.
void revealTabBar(ui::TabBarController *tabs, bool isShowTV);

} // namespace lumo
