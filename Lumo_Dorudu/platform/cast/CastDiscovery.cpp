#include "platform/cast/CastDiscovery.h"

#include <QtCore/QProcessEnvironment>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

namespace lumo::cast {
namespace {
const QString kAvahiService = QStringLiteral("org.freedesktop.Avahi");
const QString kAvahiServer = QStringLiteral("org.freedesktop.Avahi.Server");
const QString kAvahiBrowser = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
const QString kServiceType = QStringLiteral("_googlecast._tcp");
constexpr int kUnspecified = -1;    // any interface, any protocol
constexpr int kProtocolIPv4 = 0;    // resolve to IPv4 addresses
constexpr int kCallTimeoutMs = 2000;

QString txtValue(const QList<QByteArray> &txt, const QByteArray &key)
{
    for (const QByteArray &entry : txt) {
        if (entry.startsWith(key + '='))
            return QString::fromUtf8(entry.mid(key.size() + 1));
    }
    return {};
}
} // namespace

CastDiscovery::CastDiscovery(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &CastDiscovery::settle);
}

QList<CastDevice> CastDiscovery::parseReceiverList(const QString &text)
{
    QList<CastDevice> devices;
    for (QString entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        QString name;
        const qsizetype at = entry.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            name = entry.left(at).trimmed();
            entry = entry.mid(at + 1);
        }
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        if (colon == 0)
            continue;
        QString host = colon > 0 ? entry.left(colon) : entry;
        bool ok = true;
        const uint port = colon > 0 ? entry.mid(colon + 1).toUInt(&ok) : 8009;
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        if (host.isEmpty() || !ok || port == 0 || port > 65535)
            continue;
        const QString id = QStringLiteral("%1:%2").arg(host).arg(port);
        devices.append({id, name.isEmpty() ? host : name, host, quint16(port)});
    }
    return devices;
}

void CastDiscovery::start(int settleMs)
{
    stop();
    m_devices.clear();
    m_state = State::Searching;
    for (const CastDevice &device : parseReceiverList(
             QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(kReceiversVariable))))
        addDevice(device);

    // No synchronous question to the bus: a missing Avahi shows up as the browser call's error.
    m_networkSearch = m_bus.isConnected();
    if (!m_networkSearch) {
        // Nothing to wait for: settle on the next turn of the loop so callers can connect first.
        m_settle.start(0);
        return;
    }
    // Listen to every browser's signals before asking for ours, so nothing found early is missed.
    m_bus.connect(kAvahiService, QString(), kAvahiBrowser, QStringLiteral("ItemNew"), this,
                  SLOT(onItemNew(QDBusMessage)));
    m_bus.connect(kAvahiService, QString(), kAvahiBrowser, QStringLiteral("ItemRemove"), this,
                  SLOT(onItemRemove(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(kAvahiService, QStringLiteral("/"), kAvahiServer,
                                                       QStringLiteral("ServiceBrowserNew"));
    call << kUnspecified << kUnspecified << kServiceType << QString() << 0u;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        w->deleteLater();
        if (reply.isError()) {
            m_networkSearch = false;
            if (m_state == State::Searching) {
                m_settle.stop();
                settle();
            }
            return;
        }
        m_browserPath = reply.value().path();
    });
    m_settle.start(settleMs);
}

void CastDiscovery::stop()
{
    m_settle.stop();
    if (!m_browserPath.isEmpty()) {
        m_bus.asyncCall(QDBusMessage::createMethodCall(kAvahiService, m_browserPath, kAvahiBrowser,
                                                       QStringLiteral("Free")));
        m_browserPath.clear();
    }
    if (m_networkSearch) {
        m_bus.disconnect(kAvahiService, QString(), kAvahiBrowser, QStringLiteral("ItemNew"), this,
                         SLOT(onItemNew(QDBusMessage)));
        m_bus.disconnect(kAvahiService, QString(), kAvahiBrowser, QStringLiteral("ItemRemove"), this,
                         SLOT(onItemRemove(QDBusMessage)));
    }
    if (m_state == State::Searching)
        m_state = State::Idle;
}

void CastDiscovery::onItemNew(const QDBusMessage &message)
{
    // Before our browser's path is known, accept signals of any browser for our service type.
    if (!m_browserPath.isEmpty() && message.path() != m_browserPath)
        return;
    const QList<QVariant> args = message.arguments();
    if (args.size() < 5 || args.at(3).toString() != kServiceType)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kAvahiService, QStringLiteral("/"), kAvahiServer,
                                                       QStringLiteral("ResolveService"));
    call << args.at(0).toInt() << args.at(1).toInt() << args.at(2).toString() << kServiceType
         << args.at(4).toString() << kProtocolIPv4 << 0u;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusMessage reply = w->reply();
        w->deleteLater();
        const QList<QVariant> out = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || out.size() < 10)
            return;
        QList<QByteArray> txt;
        const QDBusArgument txtArgument = out.at(9).value<QDBusArgument>();
        txtArgument >> txt;
        const QString host = out.at(7).toString();
        const quint16 port = quint16(out.at(8).toUInt());
        if (host.isEmpty() || port == 0)
            return;
        const QString id = txtValue(txt, "id");
        const QString name = txtValue(txt, "fn");
        const QString deviceID = id.isEmpty() ? QStringLiteral("%1:%2").arg(host).arg(port) : id;
        m_serviceToDevice.insert(out.at(2).toString(), deviceID);
        addDevice({deviceID, name.isEmpty() ? out.at(2).toString() : name, host, port});
    });
}

void CastDiscovery::onItemRemove(const QDBusMessage &message)
{
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3)
        return;
    const QString deviceID = m_serviceToDevice.take(args.at(2).toString());
    const qsizetype before = m_devices.size();
    m_devices.removeIf([&](const CastDevice &d) { return d.deviceID == deviceID; });
    if (m_devices.size() != before)
        emit devicesChanged();
}

void CastDiscovery::addDevice(const CastDevice &device)
{
    for (CastDevice &known : m_devices) {
        if (known.deviceID == device.deviceID) {
            if (known == device)
                return;
            known = device;
            emit devicesChanged();
            return;
        }
    }
    m_devices.append(device);
    emit devicesChanged();
}

void CastDiscovery::settle()
{
    if (m_state != State::Searching)
        return;
    m_state = State::Finished;
    emit searchFinished();
}

} // namespace lumo::cast
