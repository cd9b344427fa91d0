#pragma once

#include "platform/cast/CastContext.h"
#include "platform/push/Messaging.h"
#include "platform/push/UserNotificationCenter.h"
#include "shell/launch/Application.h"
#include "shell/launch/OrientationLock.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

class PersistentContainer;

/// The application delegate: the launch routine, the orientations answered for every window,
/// the background URL-session handler, the data container, and the push half: the tokens, and
/// the notifications that arrive or are tapped (which only print; nothing opens).
class AppDelegate : public QObject,
                    public push::RemoteNotificationsDelegate,
                    public push::UserNotificationCenterDelegate,
                    public push::MessagingDelegate,
                    public cast::LoggerDelegate {
    Q_OBJECT

public:
    AppDelegate();
    ~AppDelegate() override;

    /// Payload key of the push messaging's message identifier, which the remote-notification
    /// handler prints.
    const QString gcmMessageIDKey = QStringLiteral("gcm.Message_ID");
    /// The window; made by the launch routine only on systems without scenes.
    QPointer<ui::Window> window;
    /// The orientations answered for every window; written by lockOrientation() and the players.
    int orintation = kOrientationMaskPortrait;
    /// The cast receiver application of this deployment.
    QString kReceiverAppID = cast::configuredReceiverAppID();
    /// Completion handler of the last background URL-session event; the download manager takes it.
    std::function<void()> backgroundCompletionHandler;

    /// The launch routine; always answers true.
    bool didFinishLaunchingWithOptions();
    int supportedInterfaceOrientationsFor(const ui::Window *window) const;
    /// Keeps `handler`, replacing (uncalled) any handler kept before.
    void handleEventsForBackgroundURLSession(const QString &identifier, std::function<void()> handler);
    SceneConfiguration configurationForConnecting(const QString &sessionRole) const;
    void didDiscardSceneSessions() {}

    /// The data container, made and loaded on first use.
    PersistentContainer &persistentContainer();
    bool hasPersistentContainer() const { return m_container != nullptr; }
    /// Saves the data container when its view context has changes.
    void saveDataContainer();

    /// Hands the platform's device token to the push messaging, unchanged.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken) override;
    /// A registration token (absent reads as empty text): sent with "sendtoken" (the reply is
    /// only printed), stored under "fcmToken", then announced as "FCMToken" {"token": value}, in
    /// that order and before any reply.
    void didReceiveRegistrationToken(push::Messaging &messaging, const std::optional<QString> &fcmToken) override;
    /// Prints remoteNotificationLines() and always answers newData.
    void didReceiveRemoteNotification(const QJsonObject &payload,
                                      std::function<void(push::BackgroundFetchResult)> completionHandler) override;
    /// Prints the payload, then asks for sound and alert (no badge).
    void willPresent(push::UserNotificationCenter &center, const QJsonObject &payload,
                     std::function<void(int options)> completionHandler) override;
    /// A tapped notification: prints its payload; nothing opens.
    void didReceive(push::UserNotificationCenter &center, const QJsonObject &payload,
                    std::function<void()> completionHandler) override;
    /// What a remote notification prints: "Message ID:  " and the identifier when the payload
    /// has one, then the payload.
    QStringList remoteNotificationLines(const QJsonObject &payload) const;

    /// The cast sender's log messages are dropped.
    void logMessage(const QString &message, int level, const QString &function, const QString &location) override;

    /// Folder of the data container (the application's data folder unless set, for tests).
    void setContainerDirectory(const QString &directory) { m_containerDirectory = directory; }

private:
    std::unique_ptr<PersistentContainer> m_container;
    QString m_containerDirectory;
    bool m_tokenWaitsForAddress = false;

    /// Sends the stored push token to the service, or once an API address is stored.
    void sendRegistrationToken();
};

} // namespace lumo
