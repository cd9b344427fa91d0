#pragma once

#include <QtCore/QMargins>
#include <QtGui/QFont>

class QWidget;

namespace lumo {

namespace ui {
class TabbedPager;
} // namespace ui

/// The header bar of the pagers over the personal lists, downloads, requests and live TV: a
/// rounded bar of fixed-size title buttons on the primary colour, white titles turning orange
/// when chosen, no indicator. What differs between the screens is given here.
struct PagerHeaderStyle {
    /// Drawn behind the buttons; the pager takes it.
    QWidget *background = nullptr;
    /// Around the bar inside the pager's view.
    QMargins margins;
    int height = 0;
    int cornerRadius = 0;
    /// Space above and below the buttons inside the bar.
    int buttonGap = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    /// Space left and right of each button's title.
    int buttonInset = 0;
    QFont font;
};

/// Gives the pager's view the screens' background colour and its bar `style`, then re-applies
/// the bar.
void setupPagerHeader(ui::TabbedPager *pager, const PagerHeaderStyle &style);

/// Puts the thin separator after each of the pager's buttons `delay` seconds from now, once the
/// buttons have their final frames.
void addPagerSeparatorsAfter(ui::TabbedPager *pager, double delay);

/// Moves the bar to `gap` below the navigation bar of the pager's navigation controller, which
/// covers the top of the pager's view; nothing without a navigation controller.
void placePagerHeaderBelowNavigationBar(ui::TabbedPager *pager, int gap);

} // namespace lumo
