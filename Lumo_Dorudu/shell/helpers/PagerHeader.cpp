/*
 * Gives a tabbed pager the shared header look, adds separators after a delay, and keeps the bar
 * below a navigation bar. setupPagerHeader writes the bar and button settings from a
 * PagerHeaderStyle and reloads the bar. placePagerHeaderBelowNavigationBar changes only the top
 * margin. Calling setup afterwards resets that margin to the style's, so the placement has to run
 * after setup.
 */
#include "shell/helpers/PagerHeader.h"

#include "platform/queue/MainQueue.h"
#include "platform/ui/components/TabbedPager.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"

#include <QtCore/QPointer>
#include <QtGui/QPalette>
#include <QtWidgets/QPushButton>

namespace lumo {

void setupPagerHeader(ui::TabbedPager *pager, const PagerHeaderStyle &style)
{
    QWidget *view = pager->view();
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    view->setPalette(palette);
    view->setAutoFillBackground(true);

    ui::PagerBarSettings &bar = pager->barSettings();
    bar.backgroundView = style.background;
    bar.margins = style.margins;
    bar.height = style.height;
    bar.cornerRadius = style.cornerRadius;
    // buttonGap becomes only the top and bottom inset. Horizontal room comes from each button's
    // own inset, because buttons sit with no spacing between them.
    bar.contentInset = QMargins(0, style.buttonGap, 0, style.buttonGap);
    bar.interButtonSpacing = 0;
    bar.intrinsicButtonWidths = true;
    bar.showsIndicator = false;
    ui::PagerButtonSettings &button = pager->buttonSettings();
    button.selectedTintColor = appColor(AppColor::orange);
    button.tintColor = Qt::white;
    button.backgroundColor = appColor(AppColor::primary);
    button.font = style.font;
    button.contentInset = QMargins(style.buttonInset, 0, style.buttonInset, 0);
    button.verticalAlignment = Qt::AlignVCenter;
    button.fixedWidth = style.buttonWidth;
    button.fixedHeight = style.buttonHeight;
    // Reloaded so the edited settings reach the bar.
    pager->reloadBar();
}

void addPagerSeparatorsAfter(ui::TabbedPager *pager, double delay)
{
    QPointer<ui::TabbedPager> target(pager);
    // The pager is held through a QPointer and also passed as context, so a pager destroyed before
    // the delay ends is skipped.
    runOnMainQueueAfter(delay, [target] {
        if (!target)
            return;
        // Runs once. Buttons added after the delay get no separator, and a second call adds a
        // second line to each button.
        for (int i = 0; i < target->pages().size(); ++i)
            if (QPushButton *b = target->button(i))
                addTrailingSeparator(b);
    }, pager);
}

void placePagerHeaderBelowNavigationBar(ui::TabbedPager *pager, int gap)
{
    ui::NavigationController *navigation = pager->navigationController();
    if (!navigation)
        return;
    const int top = navigation->navigationBar()->height() + gap;
    // Reloads only when the top actually changes, so repeated calls cost nothing once the bar is
    // in place.
    if (pager->barSettings().margins.top() != top) {
        pager->barSettings().margins.setTop(top);
        pager->reloadBar();
    }
}

} // namespace lumo
