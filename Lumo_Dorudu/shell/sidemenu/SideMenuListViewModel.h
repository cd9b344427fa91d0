#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// The entries of the side menu, in menu order. The raw value is both the entry's identity and
/// the localisation key of its title.
enum class SideMenuCase {
    history,
    favoriate,
    notification,
    socialWall,
    requests,
    changeLanguage,
    profileSettings,
    playerSettings,
    companyInformation,
    contactUs,
};

/// Every case in declaration order.
const QList<SideMenuCase> &allSideMenuCases();
/// "Watch History", "Favorite", ...
QString rawValue(SideMenuCase menuCase);
/// Exactly one of the ten raw values, else nothing.
std::optional<SideMenuCase> sideMenuCaseFromRawValue(const QString &raw);
/// The image asset shown beside the entry.
QString iconName(SideMenuCase menuCase);
/// Entries that open only for a logged-in viewer (the others open for everyone).
bool requiresLogin(SideMenuCase menuCase);
/// Entries after which the menu slides shut (the others leave it revealed under the new screen).
bool closesMenu(SideMenuCase menuCase);

struct SideMenuModel {
    QString iconName;
    SideMenuCase title;
};

/// The content of one row.
struct SideMenuViewModel {
    SideMenuModel sideMenuItem;
};

class SideMenuType {
public:
    virtual ~SideMenuType() = default;
    virtual const std::vector<SideMenuModel> &data() const = 0;
    virtual void setData(std::vector<SideMenuModel> data) = 0;
};

/// The ten entries with their icons.
class SideMenuListViewModel : public SideMenuType {
public:
    SideMenuListViewModel();
    const std::vector<SideMenuModel> &data() const override { return m_data; }
    void setData(std::vector<SideMenuModel> data) override { m_data = std::move(data); }

private:
    std::vector<SideMenuModel> m_data;
};

} // namespace lumo
