#include "ApiAddress.h"

#include "core/user/UserManager.h"
#include "platform/store/DefaultsStore.h"

#include <QtCore/QUrl>

namespace lumo {

ApiAddress &ApiAddress::shared()
{
    static ApiAddress address;
    return address;
}

bool ApiAddress::isUsable(const QString &host)
{
    return !host.isEmpty() && QUrl(host, QUrl::StrictMode).isValid();
}

bool ApiAddress::isStored() { return isUsable(UserManager::shared().host()); }

void ApiAddress::store(const QString &host)
{
    UserManager::shared().userDefaults().setValue(QStringLiteral("host"), host);
    // Told a turn later, once the writer has stored what goes with the address (the
    // basic-authentication pair follows it).
    if (isUsable(host))
        QMetaObject::invokeMethod(this, &ApiAddress::stored, Qt::QueuedConnection);
}

} // namespace lumo
