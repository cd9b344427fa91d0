#include "shell/sidemenu/SideMenuListViewModel.h"

namespace lumo {
namespace {

struct CaseInfo {
    SideMenuCase menuCase;
    const char *raw;
    const char *icon;
};

constexpr CaseInfo kCases[] = {
    {SideMenuCase::history, "Watch History", "history"},
    {SideMenuCase::favoriate, "Favorite", "star"},
    {SideMenuCase::notification, "Notification", "notification"},
    {SideMenuCase::socialWall, "Social Wall", "like-dislike"},
    {SideMenuCase::requests, "Requests", "requestIcon"},
    {SideMenuCase::changeLanguage, "Change Language", "changeLanguage"},
    {SideMenuCase::profileSettings, "Profile Settings", "userProfile"},
    {SideMenuCase::playerSettings, "Player Settings", "playerSettings"},
    {SideMenuCase::companyInformation, "Company Information", "companyInformation"},
    {SideMenuCase::contactUs, "Contact Us", "contactUs"},
};

const CaseInfo &info(SideMenuCase menuCase) { return kCases[static_cast<int>(menuCase)]; }

} // namespace

const QList<SideMenuCase> &allSideMenuCases()
{
    static const QList<SideMenuCase> cases = [] {
        QList<SideMenuCase> list;
        for (const CaseInfo &c : kCases)
            list.append(c.menuCase);
        return list;
    }();
    return cases;
}

QString rawValue(SideMenuCase menuCase) { return QString::fromLatin1(info(menuCase).raw); }

std::optional<SideMenuCase> sideMenuCaseFromRawValue(const QString &raw)
{
    for (const CaseInfo &c : kCases)
        if (raw == QLatin1String(c.raw))
            return c.menuCase;
    return std::nullopt;
}

QString iconName(SideMenuCase menuCase) { return QString::fromLatin1(info(menuCase).icon); }

bool requiresLogin(SideMenuCase menuCase)
{
    return menuCase == SideMenuCase::history || menuCase == SideMenuCase::favoriate
        || menuCase == SideMenuCase::profileSettings;
}

bool closesMenu(SideMenuCase menuCase)
{
    return menuCase == SideMenuCase::notification || menuCase == SideMenuCase::socialWall
        || menuCase == SideMenuCase::requests;
}

SideMenuListViewModel::SideMenuListViewModel()
{
    for (const CaseInfo &c : kCases)
        m_data.push_back({QString::fromLatin1(c.icon), c.menuCase});
}

} // namespace lumo
