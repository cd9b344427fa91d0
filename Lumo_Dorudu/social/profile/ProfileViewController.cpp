#include "social/profile/ProfileViewController.h"

#include "core/user/UserManager.h"

#include <QtWidgets/QWidget>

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

void ProfileViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    // The prompt sits over the whole window; it must not stay over the other tabs.
    for (QWidget *w : {static_cast<QWidget *>(mainStackView), static_cast<QWidget *>(loginButton),
                       static_cast<QWidget *>(loginTextLabel)}) {
        if (w && w->parentWidget()) {
            w->hide();
            w->setParent(nullptr);
        }
    }
}

} // namespace lumo
