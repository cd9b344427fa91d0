#pragma once

#include "social/wall/SocialWall.h"

#include <vector>

namespace lumo {

class ParentViewController;

/// Presents, full screen in its own navigation stack, the wall holding a profile's loaded `posts`
/// in order (the "from profile" wall). Closing it asks every profile to reload its posts.
void openProfileWall(ParentViewController *from, std::vector<SocialWall::SocialWallData> posts);

} // namespace lumo
