#include "shell/push/PushRegistration.h"

#include "platform/push/Messaging.h"
#include "platform/push/UserNotificationCenter.h"
#include "shell/push/ForegroundNotificationPresenter.h"

#include <QtCore/QJsonDocument>

namespace lumo {

PushRegistration &PushRegistration::shared()
{
    static PushRegistration registration;
    return registration;
}

QString PushRegistration::describe(const QJsonObject &payload)
{
    return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

void PushRegistration::deliver(const QJsonObject &payload)
{
    // As on the phone for a message reaching the running application: first the application
    // hears of it, then the notification centre asks how to show it.
    push::RemoteNotifications::shared().deliver(payload);
    push::UserNotificationCenter::current().deliver(payload, [payload](int options) {
        if (options & push::presentAlert)
            ForegroundNotificationPresenter::present(payload);
    });
}

void PushRegistration::startReceiving(const QUrl &address)
{
    stopReceiving();
    m_receiver = new push::PushReceiver(this);
    m_receiver->setAddress(address);
    m_receiver->start([](std::optional<QString> token) { push::Messaging::messaging().deliverRegistrationToken(token); },
                      [](const QJsonObject &payload) { deliver(payload); });
}

void PushRegistration::stopReceiving()
{
    if (m_receiver) {
        m_receiver->stop();
        m_receiver->deleteLater();
    }
    m_receiver = nullptr;
}

} // namespace lumo
