#include "browse/home/TabBarReveal.h"

#include "platform/ui/core/TabBarController.h"

namespace lumo {

void revealTabBar(ui::TabBarController *tabs, bool isShowTV)
{
    if (!tabs)
        return;
    tabs->setTabBarAlpha(0);
    tabs->setTabBarHidden(false);
    if (!isShowTV && tabs->viewControllers().size() == kDownloadsTabIndex + 2)
        tabs->removeViewControllerAt(kDownloadsTabIndex);
    tabs->animateTabBarAlpha(1.0, kTabBarRevealSeconds);
}

} // namespace lumo
