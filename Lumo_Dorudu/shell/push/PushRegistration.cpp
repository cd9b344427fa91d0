#include "shell/push/PushRegistration.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"
#include "platform/store/DefaultsStore.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/push/ForegroundNotificationPresenter.h"
#include "shell/push/NotificationCenter.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>

namespace lumo {

PushRegistration &PushRegistration::shared()
{
    static PushRegistration registration;
    return registration;
}

void PushRegistration::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    m_apnsToken = deviceToken;
}

void PushRegistration::didReceiveRegistrationToken(const std::optional<QString> &fcmToken)
{
    const QString value = fcmToken.value_or(QString());
    const QVariantMap dataDict{{QStringLiteral("token"), value}};
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::SendFCMToken{value},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
    UserManager::shared().userDefaults().setValue(QStringLiteral("fcmToken"), value);
    NotificationCenter::defaultCenter().post(QStringLiteral("FCMToken"), dataDict);
}

QStringList PushRegistration::payloadLines(const QJsonObject &payload) const
{
    QStringList lines;
    if (payload.contains(gcmMessageIDKey)) {
        const QJsonValue id = payload.value(gcmMessageIDKey);
        lines << QStringLiteral("Message ID:  ") + id.toVariant().toString();
    }
    lines << QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    return lines;
}

void PushRegistration::print(const QJsonObject &payload) const
{
    for (const QString &line : payloadLines(payload))
        qInfo().noquote() << line;
}

void PushRegistration::didReceiveRemoteNotification(const QJsonObject &payload,
                                                    const std::function<void(BackgroundFetchResult)> &completion)
{
    print(payload);
    if (completion)
        completion(BackgroundFetchResult::newData);
}

void PushRegistration::willPresent(const QJsonObject &payload, const std::function<void(int)> &completion)
{
    qInfo().noquote() << QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    if (completion)
        completion(presentSound | presentAlert);
}

void PushRegistration::didReceive(const QJsonObject &payload, const std::function<void()> &completion)
{
    qInfo().noquote() << QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    if (completion)
        completion();
}

void PushRegistration::startReceiving(const QUrl &address)
{
    stopReceiving();
    m_receiver = new push::PushReceiver(this);
    m_receiver->setAddress(address);
    m_receiver->start([this](std::optional<QString> token) { didReceiveRegistrationToken(token); },
                      [this](const QJsonObject &payload) {
                          willPresent(payload, [payload](int options) {
                              if (options & presentAlert)
                                  ForegroundNotificationPresenter::present(payload);
                          });
                      });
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
