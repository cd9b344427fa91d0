#pragma once

#include "account/form/AccountScreen.h"

namespace lumo {

/// The sign-up screen, pushed from the login screen: the form in register mode with the footer
/// back to login. A new account does not log in: the screen returns to the login screen.
class RegisterViewController : public AccountScreen {
    Q_OBJECT

public:
    explicit RegisterViewController(QObject *parent = nullptr);

    AccountView *registerView() const { return accountView(); }
    AccountFooterView *footerRegisterView() const { return footerView(); }

    void didReceivedRegisterViewModel(const RegisterViewModel &model) override;
    void didTapLoginToYourAccount() override;

    void showRegisterResult(std::optional<NetworkError> error);
};

} // namespace lumo
