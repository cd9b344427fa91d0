#pragma once

#include "core/support/ScopedDefaults.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"

#include <QtCore/QString>

namespace lumo::test {

/// Puts the interface in `language` on a phone or tablet for one test, with its own defaults
/// store, and back to English on a phone afterwards.
class DeviceScope {
public:
    explicit DeviceScope(const QString &language = QStringLiteral("en"), bool tablet = false)
    {
        Localization::shared().setLanguageCode(language);
        DeviceInfo::current().setUserInterfaceIdiom(tablet ? InterfaceIdiom::pad : InterfaceIdiom::phone);
    }
    ~DeviceScope()
    {
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::phone);
    }
    DeviceScope(const DeviceScope &) = delete;
    DeviceScope &operator=(const DeviceScope &) = delete;

    MemoryDefaultsStore &defaults() { return m_defaults.store(); }

private:
    ScopedDefaults m_defaults;
};

} // namespace lumo::test
