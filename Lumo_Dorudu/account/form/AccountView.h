#pragma once

#include "account/form/AccountType.h"
#include "account/login/LoginViewModel.h"
#include "account/recover/ForgetPasswordViewModel.h"
#include "account/register/RegisterViewModel.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduLabel;
class LumoDoruduTextField;

namespace ui {
class ViewController;
}

/// Receives what the account form collected; each host screen implements its own mode's
/// requirement and leaves the others empty.
class AccountViewModelType {
public:
    virtual ~AccountViewModelType() = default;
    virtual void didReceivedLoginViewModel(const LoginViewModel &) {}
    virtual void didReceivedRegisterViewModel(const RegisterViewModel &) {}
    virtual void didReceivedForgetPasswordViewModel(const ForgetPasswordViewModel &) {}
};

/// The footer's button: to the sign-up screen, or back to login.
class FooterDelegateType {
public:
    virtual ~FooterDelegateType() = default;
    virtual void didTapCreateNewAccount() {}
    virtual void didTapLoginToYourAccount() {}
};

/// The form that serves login, sign-up and recovery. It only collects the typed texts (empty
/// ones included) and hands them to its delegate; it checks and sends nothing. Its texts are
/// English in every interface language.
class AccountView : public QWidget {
    Q_OBJECT

public:
    explicit AccountView(AccountType accountType, QWidget *parent = nullptr);

    AccountType accountType() const { return m_accountType; }

    WeakDelegate<AccountViewModelType> delegate;
    /// The screen on whose navigation stack "Forgot your password?" pushes the recovery screen.
    QPointer<ui::ViewController> forgetPasswordDelegate;

    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduTextField *nameTextField() const { return m_nameTextField; }
    LumoDoruduTextField *phoneNumberTextField() const { return m_phoneNumberTextField; }
    LumoDoruduTextField *emailAddressTextField() const { return m_emailAddressTextField; }
    LumoDoruduTextField *passwordTextField() const { return m_passwordTextField; }
    LumoDoruduButton *forgotPasswordButton() const { return m_forgotPasswordButton; }
    LumoDoruduButton *accountButton() const { return m_accountButton; }

    /// The main button's action of each mode.
    void handleLogin();
    void handleRegister();
    void handleRecoverPassword();
    /// Pushes the recovery screen on the login screen's navigation controller, when there is one.
    void handleForgetPassword();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutRows();

    LumoDoruduBoldLabel *m_titleLabel;
    LumoDoruduLabel *m_nameLabel;
    LumoDoruduTextField *m_nameTextField;
    LumoDoruduLabel *m_phoneNumberLabel;
    LumoDoruduTextField *m_phoneNumberTextField;
    LumoDoruduLabel *m_emailAddressLabel;
    LumoDoruduTextField *m_emailAddressTextField;
    LumoDoruduLabel *m_passwordLabel;
    LumoDoruduTextField *m_passwordTextField;
    LumoDoruduButton *m_forgotPasswordButton;
    LumoDoruduButton *m_accountButton;
    AccountType m_accountType;
};

/// The strip under the login and sign-up forms: a question and the button to the other screen.
class AccountFooterView : public QWidget {
    Q_OBJECT

public:
    explicit AccountFooterView(AccountType accountType, QWidget *parent = nullptr);

    AccountType accountType() const { return m_accountType; }
    WeakDelegate<FooterDelegateType> delegate;

    LumoDoruduLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduButton *accountButton() const { return m_accountButton; }

    void handleAccountButtonTapped();

private:
    LumoDoruduLabel *m_titleLabel;
    LumoDoruduButton *m_accountButton;
    AccountType m_accountType;
};

} // namespace lumo
