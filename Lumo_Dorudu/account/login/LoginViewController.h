#pragma once

#include "account/form/AccountScreen.h"

namespace lumo {

/// The login screen, presented modally inside its own navigation controller: the form in login
/// mode with the footer to sign-up. A login stores the token and the viewer's profile and then
/// restarts the window's root, so every screen starts again logged in.
class LoginViewController : public AccountScreen {
    Q_OBJECT

public:
    explicit LoginViewController(QObject *parent = nullptr);

    AccountView *loginView() const { return accountView(); }
    AccountFooterView *footerLoginView() const { return footerView(); }

    void didReceivedLoginViewModel(const LoginViewModel &model) override;
    void didTapCreateNewAccount() override;

    /// Shows how the login ended: the error's text, or "Login successfully" and then the new root.
    void showLoginResult(const std::optional<QString> &errorText);

protected:
    void viewDidLoad() override;
};

} // namespace lumo
