#include "account/login/LoginViewController.h"

#include "account/AccountStyle.h"
#include "account/register/RegisterViewController.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/base/ShellSeams.h"

namespace lumo {

using namespace accountstyle;

LoginViewController::LoginViewController(QObject *parent)
    : AccountScreen(AccountType::login,
                    Shape{pick(kLoginFormHeight), kLoginContentHeight, true}, parent)
{
    setObjectName(QStringLiteral("LoginViewController"));
}

void LoginViewController::viewDidLoad()
{
    AccountScreen::viewDidLoad();
    loginView()->forgetPasswordDelegate = this;
}

void LoginViewController::didReceivedLoginViewModel(const LoginViewModel &model)
{
    showWaiting();
    const QPointer<LoginViewController> self(this);
    model.login([self](std::optional<QString> errorText) {
        runOnMainQueue([self, errorText] {
            if (self)
                self->showLoginResult(errorText);
        });
    });
}

void LoginViewController::showLoginResult(const std::optional<QString> &errorText)
{
    if (errorText) {
        showErrorHUD(*errorText);
        return;
    }
    showSuccessThen(QStringLiteral("Login successfully"), [] {
        if (shellSeams().resetRoot)
            shellSeams().resetRoot();
    });
}

void LoginViewController::didTapCreateNewAccount()
{
    if (ui::NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController, true);
}

} // namespace lumo
