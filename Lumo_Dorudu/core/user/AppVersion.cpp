/*
 * Reads the application's version text from the current device information, falling back to empty
 * text.
 */
#include "AppVersion.h"

#include "platform/device/DeviceInfo.h"

namespace lumo {

std::optional<QString> appVersion()
{
    return DeviceInfo::current().appVersion();
}

QString currentAppVersion()
{
    return appVersion().value_or(QString());
}

} // namespace lumo
