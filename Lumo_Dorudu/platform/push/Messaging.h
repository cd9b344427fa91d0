#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

namespace lumo::push {

class Messaging;

/// Hears the registration token the push service gives this installation.
class MessagingDelegate {
public:
    virtual ~MessagingDelegate() = default;
    /// A new registration token, or nothing when the service gave none.
    virtual void didReceiveRegistrationToken(Messaging &messaging, const std::optional<QString> &fcmToken) = 0;
};

/// The hosted push-messaging client.
class Messaging {
public:
    static Messaging &messaging();

    MessagingDelegate *delegate() const { return m_delegate; }
    /// Not owned; must outlive its registration.
    void setDelegate(MessagingDelegate *delegate) { m_delegate = delegate; }

    /// The platform's device token, handed over as the platform gave it.
    QByteArray apnsToken() const { return m_apnsToken; }
    void setAPNSToken(const QByteArray &token) { m_apnsToken = token; }

    /// Hands a registration token from the push service to the delegate (none: nothing happens).
    void deliverRegistrationToken(const std::optional<QString> &fcmToken);

    void reset()
    {
        m_delegate = nullptr;
        m_apnsToken.clear();
    }

private:
    Messaging() = default;
    MessagingDelegate *m_delegate = nullptr;
    QByteArray m_apnsToken;
};

/// The hosted application services, configured once at launch from the services file among the
/// application's resources.
class HostedApp {
public:
    /// Reads `resourcePath` (":/config/services.json" by default). A missing or unreadable file
    /// leaves the services unconfigured; false then.
    static bool configure(const QString &resourcePath = QStringLiteral(":/config/services.json"));
    static bool isConfigured();
    /// The configuration read by the last successful configure().
    static QJsonObject options();
    static void reset();
};

} // namespace lumo::push
