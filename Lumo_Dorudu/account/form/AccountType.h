#pragma once

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The three modes of the account form. Raw values "Login", "Register", "Password Recovery".
/// (`register_` stands for sign-up, `register` being reserved in C++.)
enum class AccountType { login, register_, recover };

QString rawValue(AccountType type);
/// Exactly one of the three raw values, else nothing.
std::optional<AccountType> accountTypeFromRawValue(const QString &raw);
/// The title of the form's main button: "Login", "Register" or "Send code".
QString mainButtonTitle(AccountType type);

} // namespace lumo
