/*
 * Holds the one process-wide description of the device. Each getter takes the mutex and returns an
 * override when one is set, else the real value: a vendor UUID kept in the defaults store, the
 * operating system's product version, the idiom read from the environment, and the version macro
 * of the build. The constructor calls reset, so the idiom is read from the environment when the
 * object is made.
 */
#include "DeviceInfo.h"

#include "platform/store/DefaultsStore.h"

#include <QtCore/QString>
#include <QtCore/QSysInfo>

#ifndef LUMO_APP_VERSION
// An empty macro makes appVersion return nothing.
#define LUMO_APP_VERSION ""
#endif

namespace lumo {

DeviceInfo::DeviceInfo()
{
    reset();
}

DeviceInfo &DeviceInfo::current()
{
    static DeviceInfo info;
    return info;
}

std::optional<QUuid> DeviceInfo::identifierForVendor() const
{
    {
        // The block releases the lock before the defaults store is used. An override that holds an
        // empty optional is returned as an absent identifier.
        QMutexLocker lock(&m_mutex);
        if (m_vendorOverride)
            return *m_vendorOverride;
    }
    DefaultsStore &store = DefaultsStore::standard();
    const QString key = QString::fromLatin1(kVendorIdentifierKey);
    // Empty or unparseable text gives a null QUuid, so a new identifier is made.
    const QUuid stored(store.string(key));
    if (!stored.isNull())
        return stored;
    // Made once; later launches read it back, so the service sees one device.
    const QUuid made = QUuid::createUuid();
    store.setValue(key, uuidText(made));
    return made;
}

QString DeviceInfo::systemVersion() const
{
    QMutexLocker lock(&m_mutex);
    return m_systemVersionOverride ? *m_systemVersionOverride : QSysInfo::productVersion();
}

InterfaceIdiom DeviceInfo::userInterfaceIdiom() const
{
    QMutexLocker lock(&m_mutex);
    return m_idiom;
}

std::optional<QString> DeviceInfo::appVersion() const
{
    QMutexLocker lock(&m_mutex);
    if (m_appVersionOverride)
        return *m_appVersionOverride;
    const QString built = QStringLiteral(LUMO_APP_VERSION);
    if (built.isEmpty())
        return std::nullopt;
    return built;
}

QString DeviceInfo::uuidText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

void DeviceInfo::overrideIdentifierForVendor(std::optional<QUuid> id)
{
    QMutexLocker lock(&m_mutex);
    m_vendorOverride = id;
}

void DeviceInfo::overrideSystemVersion(QString version)
{
    QMutexLocker lock(&m_mutex);
    m_systemVersionOverride = std::move(version);
}

void DeviceInfo::setUserInterfaceIdiom(InterfaceIdiom idiom)
{
    QMutexLocker lock(&m_mutex);
    m_idiom = idiom;
}

void DeviceInfo::overrideAppVersion(std::optional<QString> version)
{
    QMutexLocker lock(&m_mutex);
    m_appVersionOverride = std::move(version);
}

void DeviceInfo::reset()
{
    QMutexLocker lock(&m_mutex);
    m_vendorOverride.reset();
    m_systemVersionOverride.reset();
    m_appVersionOverride.reset();
    // Only "pad" or "tablet", in any letter case, select pad; an unset variable gives phone.
    const QByteArray idiom = qgetenv("LUMO_INTERFACE_IDIOM").toLower();
    m_idiom = (idiom == "pad" || idiom == "tablet") ? InterfaceIdiom::pad : InterfaceIdiom::phone;
}

} // namespace lumo
