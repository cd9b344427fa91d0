#pragma once

#include <QtCore/QString>

namespace lumo {

class DefaultsStore;

/// Reader of the network provider's details that the server check stores. A missing value, or one
/// that is not text, reads as empty text.
class CompanyInfo {
public:
    static CompanyInfo &shared();

    /// The store the server check writes the provider keys into.
    DefaultsStore &userDefaults() const;
    QString string(const QString &key) const;

    QString logo() const { return string(QStringLiteral("logo")); }
    QString ip() const { return string(QStringLiteral("ip")); }
    QString webFURL() const { return string(QStringLiteral("webFURL")); }
    QString country() const { return string(QStringLiteral("country")); }
    QString city() const { return string(QStringLiteral("city")); }
    QString belongTo() const { return string(QStringLiteral("belongTo")); }
    QString isp() const { return string(QStringLiteral("isp")); }
    QString supportKesh() const { return string(QStringLiteral("supportKesh")); }

private:
    CompanyInfo() = default;
};

/// The model name of a hardware identifier ("iPhone14,2" → "iPhone 13 Pro"); an identifier the
/// table does not know is shown as it is.
QString deviceModelName(const QString &hardwareIdentifier);
/// The hardware identifier of this machine (its CPU architecture and kernel, on a desktop).
QString currentHardwareIdentifier();

} // namespace lumo
