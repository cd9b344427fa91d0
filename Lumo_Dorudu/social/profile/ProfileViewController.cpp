#include "social/profile/ProfileViewController.h"

#include "core/user/UserManager.h"

namespace lumo {

ProfileViewController::ProfileViewController(SocialProfileViewModel socialProfileViewModel, QObject *parent)
    : ParentViewController(parent), m_viewModel(std::move(socialProfileViewModel))
{
    setObjectName(QStringLiteral("ProfileViewController"));
}

void ProfileViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // A logged-out viewer has no profile: the login prompt stands in for it.
    if (!UserManager::shared().isLoggedIn())
        showLoginViewIfNeeded();
}

} // namespace lumo
