#include "shell/provider/CompanyInfoViewModel.h"

#include "core/user/AppVersion.h"
#include "platform/device/DeviceInfo.h"
#include "shell/provider/CompanyInfo.h"

namespace lumo {

void CompanyInfoViewModel::fillRows()
{
    const CompanyInfo &info = CompanyInfo::shared();
    const CompanyInfoRow rows[] = {
        {info.webFURL(), QStringLiteral("URL")},
        {info.ip(), QStringLiteral("IP")},
        {info.country(), QStringLiteral("Country")},
        {info.city(), QStringLiteral("City")},
        {info.belongTo(), QStringLiteral("Belongs To")},
        {info.isp(), QStringLiteral("ISP")},
        {info.supportKesh(), QStringLiteral("Support KESH")},
        {deviceModelName(currentHardwareIdentifier()), QStringLiteral("Device Type")},
        {currentAppVersion(), QStringLiteral("App Version")},
        {DeviceInfo::current().systemVersion(), QStringLiteral("OS Version")},
    };
    for (const CompanyInfoRow &row : rows)
        m_data.push_back(row);
}

} // namespace lumo
