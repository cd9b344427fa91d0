#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace lumo::push {

/// Receives the push service's registration token (the call is added with push registration).
class MessagingDelegate {
public:
    virtual ~MessagingDelegate() = default;
};

/// The hosted push-messaging client.
class Messaging {
public:
    static Messaging &messaging();

    MessagingDelegate *delegate() const { return m_delegate; }
    /// Not owned; must outlive its registration.
    void setDelegate(MessagingDelegate *delegate) { m_delegate = delegate; }

    void reset() { m_delegate = nullptr; }

private:
    Messaging() = default;
    MessagingDelegate *m_delegate = nullptr;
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
