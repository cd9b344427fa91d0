#include "account/register/RegisterViewController.h"

#include "account/AccountStyle.h"
#include "platform/queue/MainQueue.h"

namespace lumo {

using namespace accountstyle;

RegisterViewController::RegisterViewController(QObject *parent)
    : AccountScreen(AccountType::register_,
                    Shape{pick(kRegisterFormHeight), kRegisterContentHeight, true}, parent)
{
    setObjectName(QStringLiteral("RegisterViewController"));
}

void RegisterViewController::didReceivedRegisterViewModel(const RegisterViewModel &model)
{
    showWaiting();
    const QPointer<RegisterViewController> self(this);
    model.registerAccount([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->showRegisterResult(error);
        });
    });
}

void RegisterViewController::showRegisterResult(std::optional<NetworkError> error)
{
    if (error) {
        showErrorHUD(rawValue(*error));
        return;
    }
    const QPointer<RegisterViewController> self(this);
    showSuccessThen(QStringLiteral("Register successfully"), [self] {
        if (self)
            self->popToLogin();
    });
}

void RegisterViewController::didTapLoginToYourAccount() { popToLogin(); }

} // namespace lumo
