#include "account/recover/ForgetPasswordViewController.h"

#include "account/AccountStyle.h"
#include "platform/queue/MainQueue.h"

namespace lumo {

using namespace accountstyle;

ForgetPasswordViewController::ForgetPasswordViewController(QObject *parent)
    : AccountScreen(AccountType::recover, Shape{pick(kRecoverFormHeight), 0, false}, parent)
{
    setObjectName(QStringLiteral("ForgetPasswordViewController"));
}

void ForgetPasswordViewController::didReceivedForgetPasswordViewModel(const ForgetPasswordViewModel &model)
{
    showWaiting();
    const QPointer<ForgetPasswordViewController> self(this);
    model.recover([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->showRecoveryResult(error);
        });
    });
}

void ForgetPasswordViewController::showRecoveryResult(std::optional<NetworkError> error)
{
    if (error) {
        showErrorHUD(rawValue(*error));
        return;
    }
    const QPointer<ForgetPasswordViewController> self(this);
    showSuccessThen(QStringLiteral("Send password successfully on your email, please check"), [self] {
        if (self)
            self->popToLogin();
    });
}

} // namespace lumo
