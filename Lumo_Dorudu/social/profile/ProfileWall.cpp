#include "social/profile/ProfileWall.h"

#include "platform/ui/core/NavigationController.h"
#include "shell/base/ParentViewController.h"
#include "social/wall/SocialWallViewController.h"

namespace lumo {

void openProfileWall(ParentViewController *from, std::vector<SocialWall::SocialWallData> posts)
{
    if (!from)
        return;
    auto *wall = new SocialWallViewController;
    wall->isLoadFromProfile = true;
    (void)posts;
    auto *nav = new ui::NavigationController(wall);
    nav->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    from->present(nav, true);
}

} // namespace lumo
