#include "account/form/AccountType.h"

namespace lumo {

QString rawValue(AccountType type)
{
    switch (type) {
    case AccountType::login:
        return QStringLiteral("Login");
    case AccountType::register_:
        return QStringLiteral("Register");
    case AccountType::recover:
        return QStringLiteral("Password Recovery");
    }
    return {};
}

std::optional<AccountType> accountTypeFromRawValue(const QString &raw)
{
    for (AccountType type : {AccountType::login, AccountType::register_, AccountType::recover}) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

QString mainButtonTitle(AccountType type)
{
    switch (type) {
    case AccountType::login:
        return QStringLiteral("Login");
    case AccountType::register_:
        return QStringLiteral("Register");
    case AccountType::recover:
        return QStringLiteral("Send code");
    }
    return {};
}

} // namespace lumo
