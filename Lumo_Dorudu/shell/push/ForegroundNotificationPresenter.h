#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>

class QDBusConnection;

namespace lumo {

/// Shows a push message that arrives while the application runs: as a desktop notification
/// through the freedesktop notification service when one is running on the session bus, else as
/// an in-app banner over the application's window. Sound and alert, never a badge. A tap on the
/// banner goes back to the notification centre.
class ForegroundNotificationPresenter {
public:
    enum class Channel { desktop, banner, none };

    /// The message's heading and text: "title" and "body" of the payload, or of its "aps" →
    /// "alert" dictionary as the phone platform sends them.
    static QString titleOf(const QJsonObject &payload);
    static QString bodyOf(const QJsonObject &payload);

    /// Presents the payload and says where it went (none: nothing to show it on).
    static Channel present(const QJsonObject &payload);

    /// Whether a desktop notification service is registered on bus() right now.
    static bool notificationServiceOnBus();
    /// The check used before each presentation; notificationServiceOnBus() unless a test replaces it.
    static std::function<bool()> &desktopServiceAvailable();
    /// The bus the desktop notification goes over: the session bus (tests use a private one).
    static std::function<QDBusConnection()> &bus();
};

} // namespace lumo
