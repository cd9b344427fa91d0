#include "shell/provider/CompanyInfo.h"

#include "platform/store/DefaultsStore.h"

#include <QtCore/QHash>
#include <QtCore/QSysInfo>
#include <QtCore/QVariant>

namespace lumo {

CompanyInfo &CompanyInfo::shared()
{
    static CompanyInfo info;
    return info;
}

DefaultsStore &CompanyInfo::userDefaults() const { return DefaultsStore::standard(); }

QString CompanyInfo::string(const QString &key) const
{
    const QVariant value = userDefaults().value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString deviceModelName(const QString &hardwareIdentifier)
{
    // The phones and tablets the service sees most, plus the desktop builds.
    static const QHash<QString, QString> names = {
        {QStringLiteral("iPhone12,1"), QStringLiteral("iPhone 11")},
        {QStringLiteral("iPhone12,3"), QStringLiteral("iPhone 11 Pro")},
        {QStringLiteral("iPhone12,5"), QStringLiteral("iPhone 11 Pro Max")},
        {QStringLiteral("iPhone13,2"), QStringLiteral("iPhone 12")},
        {QStringLiteral("iPhone13,3"), QStringLiteral("iPhone 12 Pro")},
        {QStringLiteral("iPhone14,2"), QStringLiteral("iPhone 13 Pro")},
        {QStringLiteral("iPhone14,5"), QStringLiteral("iPhone 13")},
        {QStringLiteral("iPhone14,7"), QStringLiteral("iPhone 14")},
        {QStringLiteral("iPhone15,2"), QStringLiteral("iPhone 14 Pro")},
        {QStringLiteral("iPhone15,4"), QStringLiteral("iPhone 15")},
        {QStringLiteral("iPhone16,1"), QStringLiteral("iPhone 15 Pro")},
        {QStringLiteral("iPad13,1"), QStringLiteral("iPad Air (4th generation)")},
        {QStringLiteral("iPad13,18"), QStringLiteral("iPad (10th generation)")},
        {QStringLiteral("iPad14,1"), QStringLiteral("iPad mini (6th generation)")},
        {QStringLiteral("x86_64"), QStringLiteral("Desktop (64-bit)")},
        {QStringLiteral("arm64"), QStringLiteral("Desktop (ARM 64-bit)")},
        {QStringLiteral("i386"), QStringLiteral("Desktop (32-bit)")},
    };
    return names.value(hardwareIdentifier, hardwareIdentifier);
}

QString currentHardwareIdentifier() { return QSysInfo::currentCpuArchitecture(); }

} // namespace lumo
