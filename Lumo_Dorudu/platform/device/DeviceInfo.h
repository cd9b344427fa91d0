#pragma once

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

namespace lumo {

class DefaultsStore;

/// Phone or tablet layout; a setting here, since a desktop has neither.
enum class InterfaceIdiom { phone, pad };

/// What the application tells the service about the device and itself.
///
/// Every value can be overridden (tests make the vendor identifier or the
/// version absent, or switch the idiom); without overrides:
///  - vendor identifier: a UUID made on first use and kept in the defaults store;
///  - system version: the operating system's product version;
///  - idiom: LUMO_INTERFACE_IDIOM ("pad" or "phone"), phone by default;
///  - application version: the version the build was made with.
class DeviceInfo {
public:
    static DeviceInfo &current();

    std::optional<QUuid> identifierForVendor() const;
    QString systemVersion() const;
    InterfaceIdiom userInterfaceIdiom() const;
    /// The application's short version text, or nothing when the build has none.
    std::optional<QString> appVersion() const;

    /// Vendor identifier as 36 upper-case hexadecimal characters with hyphens.
    static QString uuidText(const QUuid &uuid);

    void overrideIdentifierForVendor(std::optional<QUuid> id);
    void overrideSystemVersion(QString version);
    void setUserInterfaceIdiom(InterfaceIdiom idiom);
    void overrideAppVersion(std::optional<QString> version);
    /// Drops every override, back to the real values.
    void reset();

private:
    DeviceInfo();

    mutable QMutex m_mutex;
    std::optional<std::optional<QUuid>> m_vendorOverride;
    std::optional<QString> m_systemVersionOverride;
    std::optional<std::optional<QString>> m_appVersionOverride;
    InterfaceIdiom m_idiom = InterfaceIdiom::phone;
};

/// Defaults key under which the vendor identifier is kept between launches.
inline constexpr const char *kVendorIdentifierKey = "lumo.identifierForVendor";

} // namespace lumo
