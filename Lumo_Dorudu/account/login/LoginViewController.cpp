#include "account/login/LoginViewController.h"

namespace lumo {

LoginViewController::LoginViewController(QObject *parent)
    : ParentViewController(parent)
{
    setObjectName(QStringLiteral("LoginViewController"));
}

void LoginViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    // Presented modally, so the close button is the way back.
    navigationCloseButton->setHidden(false);
}

} // namespace lumo
