#pragma once

// A private message bus with a stand-in desktop notification service, so the desktop path of the
// foreground presentation runs without touching the viewer's own session.

#include "support/Wait.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

namespace lumo::test {

class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString appName, summary, body;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        shown.append({appName, summary, body, hints, timeout});
        return uint(shown.size());
    }
};

class PrivateNotificationBus {
public:
    ~PrivateNotificationBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("lumo-test-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("lumo-test-client"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    /// Starts the bus daemon; false when it is not installed or does not come up.
    bool start()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                       QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return false;
        waitUntil([this] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; }, 10000);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }

    /// Puts the stand-in service on the bus.
    bool registerService(FakeNotificationService *service)
    {
        QDBusConnection connection = QDBusConnection::connectToBus(m_address, QStringLiteral("lumo-test-service"));
        return connection.isConnected()
            && connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), service,
                                         QDBusConnection::ExportAllSlots)
            && connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QDBusConnection client() const { return QDBusConnection::connectToBus(m_address, QStringLiteral("lumo-test-client")); }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace lumo::test
