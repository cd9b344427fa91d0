#pragma once

#include "platform/cast/CastDevice.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

namespace lumo::cast {

/// Environment variable naming receivers by address, for tests and for networks without
/// multicast: entries "host:port" or "Name@host:port" separated by commas.
inline constexpr const char *kReceiversVariable = "LUMO_CAST_RECEIVERS";

/// Finds receivers: those the environment names, and those Avahi (over the system bus) sees
/// announcing the cast service. Without Avahi it says so at once and never waits on it.
class CastDiscovery : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Searching, Finished };

    /// `bus` is the system bus in the application; tests pass a private one (or an unconnected one).
    explicit CastDiscovery(QDBusConnection bus = QDBusConnection::systemBus(), QObject *parent = nullptr);

    /// Starts a search that settles after `settleMs` (receivers found later are still added).
    void start(int settleMs = 3000);
    void stop();

    State state() const { return m_state; }
    /// False when Avahi could not be asked: only the environment's receivers can be found.
    bool networkSearchAvailable() const { return m_networkSearch; }
    QList<CastDevice> devices() const { return m_devices; }

    /// Parses the environment variable's form; malformed entries are skipped.
    static QList<CastDevice> parseReceiverList(const QString &text);

signals:
    void devicesChanged();
    /// The search has settled: devices() holds what was found (possibly nothing).
    void searchFinished();

private slots:
    void onItemNew(const QDBusMessage &message);
    void onItemRemove(const QDBusMessage &message);

private:
    void addDevice(const CastDevice &device);
    void settle();

    QDBusConnection m_bus;
    State m_state = State::Idle;
    bool m_networkSearch = false;
    QString m_browserPath;
    QList<CastDevice> m_devices;
    QHash<QString, QString> m_serviceToDevice; ///< Avahi service name → device id
    QTimer m_settle;
};

} // namespace lumo::cast
