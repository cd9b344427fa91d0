#include "account/form/AccountView.h"

#include "account/AccountStyle.h"
#include "account/recover/ForgetPasswordViewController.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

using namespace accountstyle;

namespace {

LumoDoruduLabel *makeFieldLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new LumoDoruduLabel(AppColor::white, text, Qt::AlignLeading, std::nullopt, QRect(),
                                      pick(kFormLabelFont), 1, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

LumoDoruduTextField *makeField(const char *name, QWidget *parent)
{
    // An empty icon name still gives the field its leading inset.
    auto *field = new LumoDoruduTextField(std::nullopt, AppColor::white, AppColor::primary, QString(),
                                          ReturnKeyType::next, kFieldRadius, kFieldContainerWidth, parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

/// A row of equal thirds around `middle`.
QWidget *thirdsRow(QWidget *middle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFormRowSpacing);
    layout->addWidget(new QWidget, 1);
    layout->addWidget(middle, 1);
    layout->addWidget(new QWidget, 1);
    return row;
}

/// A row holding `leading` at its leading edge.
QWidget *leadingRow(QWidget *leading)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leading);
    layout->addStretch(1);
    return row;
}

} // namespace

AccountView::AccountView(AccountType accountType, QWidget *parent)
    : QWidget(parent),
      m_titleLabel(new LumoDoruduBoldLabel(AppColor::orange, QStringLiteral("Login"), Qt::AlignCenter, std::nullopt,
                                           QRect(), pick(kFormTitleFont), this)),
      m_nameLabel(makeFieldLabel(QStringLiteral("Name"), "nameLabel", this)),
      m_nameTextField(makeField("nameTextField", this)),
      m_phoneNumberLabel(makeFieldLabel(QStringLiteral("Phone number"), "phoneNumberLabel", this)),
      m_phoneNumberTextField(makeField("phoneNumberTextField", this)),
      m_emailAddressLabel(makeFieldLabel(QStringLiteral("Email address"), "emailAddressLabel", this)),
      m_emailAddressTextField(makeField("emailAddressTextField", this)),
      m_passwordLabel(makeFieldLabel(QStringLiteral("Password"), "passwordLabel", this)),
      m_passwordTextField(makeField("passwordTextField", this)),
      m_forgotPasswordButton(new LumoDoruduButton(QStringLiteral("Forgot your password?"), AppColor::orange,
                                                  AppColor::clear, true, false, false, QRect(), pick(kFormButtonFont),
                                                  0, kButtonInset, this)),
      m_accountButton(new LumoDoruduButton(QStringLiteral("Login"), AppColor::white, AppColor::orange, true, false,
                                           false, QRect(), pick(kFormButtonFont), kFormButtonRadius, kButtonInset,
                                           this)),
      m_accountType(accountType)
{
    setObjectName(QStringLiteral("accountView"));
    m_titleLabel->setObjectName(QStringLiteral("accountTitleLabel"));
    m_forgotPasswordButton->setObjectName(QStringLiteral("forgotPasswordButton"));
    m_accountButton->setObjectName(QStringLiteral("accountButton"));

    layoutRows();

    m_titleLabel->setText(rawValue(accountType));
    m_accountButton->setText(mainButtonTitle(accountType));
    m_phoneNumberTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    m_emailAddressTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    m_passwordTextField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    switch (accountType) {
    case AccountType::login:
        connect(m_accountButton, &QAbstractButton::clicked, this, &AccountView::handleLogin);
        connect(m_forgotPasswordButton, &QAbstractButton::clicked, this, &AccountView::handleForgetPassword);
        break;
    case AccountType::register_:
        connect(m_accountButton, &QAbstractButton::clicked, this, &AccountView::handleRegister);
        break;
    case AccountType::recover:
        connect(m_accountButton, &QAbstractButton::clicked, this, &AccountView::handleRecoverPassword);
        break;
    }
}

void AccountView::layoutRows()
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(kFormMargin + kFormMargin, kFormMargin, kFormMargin + kFormMargin,
                              kFormMargin + kFormMargin);
    stack->setSpacing(kFormRowSpacing);
    QList<QWidget *> rows;
    const bool centredTitle = m_accountType != AccountType::recover;
    rows << (centredTitle ? thirdsRow(m_titleLabel) : m_titleLabel);
    if (m_accountType == AccountType::register_)
        rows << leadingRow(m_nameLabel) << m_nameTextField;
    rows << leadingRow(m_phoneNumberLabel) << m_phoneNumberTextField;
    if (m_accountType == AccountType::register_)
        rows << leadingRow(m_emailAddressLabel) << m_emailAddressTextField;
    if (m_accountType != AccountType::recover)
        rows << leadingRow(m_passwordLabel) << m_passwordTextField;
    if (m_accountType == AccountType::login)
        rows << leadingRow(m_forgotPasswordButton);
    if (m_accountType == AccountType::recover && isTablet())
        rows << new QWidget;
    rows << thirdsRow(m_accountButton);

    // Rows of equal height, as the form's height allows.
    for (QWidget *row : rows) {
        row->setMinimumHeight(qMax(kFormRowMinimum, row->minimumSizeHint().height()));
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        stack->addWidget(row, 1);
    }
    // Views the mode does not place stay out of sight and out of reach.
    for (QWidget *w : QList<QWidget *>{m_nameLabel, m_nameTextField, m_emailAddressLabel, m_emailAddressTextField,
                                       m_passwordLabel, m_passwordTextField, m_forgotPasswordButton}) {
        if (w->parentWidget() == this && !rows.contains(w))
            w->hide();
    }
    // The title spans the middle third in login and sign-up; it may need more room than that.
    m_titleLabel->setWordWrap(false);
}

void AccountView::handleLogin()
{
    const LoginViewModel model{m_phoneNumberTextField->text(), m_passwordTextField->text()};
    if (AccountViewModelType *d = delegate.get())
        d->didReceivedLoginViewModel(model);
}

void AccountView::handleRegister()
{
    const RegisterViewModel model{m_nameTextField->text(), m_phoneNumberTextField->text(),
                                  m_passwordTextField->text(), m_emailAddressTextField->text()};
    if (AccountViewModelType *d = delegate.get())
        d->didReceivedRegisterViewModel(model);
}

void AccountView::handleRecoverPassword()
{
    const ForgetPasswordViewModel model{m_phoneNumberTextField->text()};
    if (AccountViewModelType *d = delegate.get())
        d->didReceivedForgetPasswordViewModel(model);
}

void AccountView::handleForgetPassword()
{
    if (!forgetPasswordDelegate)
        return;
    if (ui::NavigationController *nav = forgetPasswordDelegate->navigationController())
        nav->pushViewController(new ForgetPasswordViewController, true);
}

void AccountView::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the fields ends editing.
    dismissKeyboard(this);
    QWidget::mousePressEvent(event);
}

AccountFooterView::AccountFooterView(AccountType accountType, QWidget *parent)
    : QWidget(parent),
      m_titleLabel(new LumoDoruduLabel(AppColor::white, QStringLiteral("You don't have an account?"), Qt::AlignCenter,
                                       std::nullopt, QRect(), pick(kFooterTitleFont), 1, this)),
      m_accountButton(new LumoDoruduButton(QStringLiteral("Create new account"), AppColor::orange, AppColor::clear,
                                           true, false, false, QRect(), pick(kFooterButtonFont), 0, kButtonInset,
                                           this)),
      m_accountType(accountType)
{
    setObjectName(QStringLiteral("accountFooterView"));
    m_titleLabel->setObjectName(QStringLiteral("footerTitleLabel"));
    m_accountButton->setObjectName(QStringLiteral("footerAccountButton"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::primary));
    setPalette(palette);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addStretch(1);
    stack->addWidget(m_titleLabel);
    stack->addWidget(m_accountButton, 0, Qt::AlignHCenter);
    stack->addStretch(1);

    if (accountType != AccountType::login) {
        m_titleLabel->setText(QStringLiteral("Already have an account?"));
        m_accountButton->setText(QStringLiteral("Login to your account"));
    }
    connect(m_accountButton, &QAbstractButton::clicked, this, &AccountFooterView::handleAccountButtonTapped);
}

void AccountFooterView::handleAccountButtonTapped()
{
    FooterDelegateType *d = delegate.get();
    if (!d)
        return;
    if (m_accountType == AccountType::login)
        d->didTapCreateNewAccount();
    else
        d->didTapLoginToYourAccount();
}

} // namespace lumo
