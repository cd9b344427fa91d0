#pragma once

#include "platform/push/PushReceiver.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// What the fetch handler of a remote notification answers.
enum class BackgroundFetchResult { newData, noData, failed };

/// How a notification arriving in the foreground is presented (the platform's option bits).
enum PresentationOption : int { presentBadge = 1, presentSound = 2, presentAlert = 4 };

/// The push half of the application delegate: the registration token, the payloads that arrive,
/// and the notifications shown while the application runs. A tap on a notification opens nothing.
class PushRegistration : public QObject {
    Q_OBJECT

public:
    static PushRegistration &shared();

    /// The payload key of the push messaging's message identifier.
    const QString gcmMessageIDKey = QStringLiteral("gcm.Message_ID");

    /// Hands the platform's device token to the push messaging, unchanged.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    QByteArray apnsToken() const { return m_apnsToken; }

    /// A registration token (absent reads as empty text): sent with "sendtoken" (the reply is
    /// only printed), stored under "fcmToken", then announced as "FCMToken" {"token": value} —
    /// in that order, before any reply.
    void didReceiveRegistrationToken(const std::optional<QString> &fcmToken);

    /// Prints the message identifier when present and the payload; always answers newData.
    void didReceiveRemoteNotification(const QJsonObject &payload,
                                      const std::function<void(BackgroundFetchResult)> &completion);
    /// A notification arriving in the foreground: printed, then shown with sound and alert.
    void willPresent(const QJsonObject &payload, const std::function<void(int options)> &completion);
    /// A tapped notification: printed; nothing opens.
    void didReceive(const QJsonObject &payload, const std::function<void()> &completion);

    /// Starts receiving from the push address of the services configuration: the token goes
    /// through didReceiveRegistrationToken(), each message through willPresent() and, with the
    /// options it answers, the foreground presentation.
    void startReceiving(const QUrl &address);
    void stopReceiving();
    push::PushReceiver *receiver() const { return m_receiver; }

    /// The lines printed for a payload ("Message ID:  …" first when there is one).
    QStringList payloadLines(const QJsonObject &payload) const;

private:
    PushRegistration() = default;
    void print(const QJsonObject &payload) const;

    QByteArray m_apnsToken;
    QPointer<push::PushReceiver> m_receiver;
};

} // namespace lumo
