/*
 * Builds a wall screen preloaded with a profile's posts and presents it from the given screen,
 * modally and full screen, inside a navigation controller of its own.
 */
#include "social/profile/ProfileWall.h"

#include "platform/ui/core/NavigationController.h"
#include "shell/base/ParentViewController.h"
#include "social/wall/SocialWallViewController.h"
#include "social/wall/SocialWallViewModel.h"

namespace lumo {

void openProfileWall(ParentViewController *from, std::vector<SocialWall::SocialWallData> posts)
{
    // A null presenter means nothing is built or presented.
    if (!from)
        return;
    auto *wall = new SocialWallViewController;
    wall->isLoadFromProfile = true;
    // Each post is moved into its own wall view model, so the wall lists them in the order given.
    for (SocialWall::SocialWallData &post : posts)
        wall->viewModel->arrayOfScialWallData.push_back(SocialWallViewModel::make(std::move(post)));
    auto *nav = new ui::NavigationController(wall);
    nav->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    from->present(nav, true);
}

} // namespace lumo
