#pragma once

#include "account/form/AccountScreen.h"

namespace lumo {

/// The password-recovery screen, pushed from the login form: the phone field and "Send code".
/// It has no footer and does not follow the keyboard.
class ForgetPasswordViewController : public AccountScreen {
    Q_OBJECT

public:
    explicit ForgetPasswordViewController(QObject *parent = nullptr);

    AccountView *forgetPasswordView() const { return accountView(); }

    void didReceivedForgetPasswordViewModel(const ForgetPasswordViewModel &model) override;

    void showRecoveryResult(std::optional<NetworkError> error);
};

} // namespace lumo
