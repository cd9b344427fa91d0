#pragma once

#include <QtCore/QString>

#include <vector>

namespace lumo {

/// One row of the provider screen. `title` holds the value shown and `value` the row's label
/// (a localisation key); the cell shows them the other way round.
struct CompanyInfoRow {
    QString title;
    QString value;
};

class CompanyInfoType {
public:
    virtual ~CompanyInfoType() = default;
    virtual const std::vector<CompanyInfoRow> &data() const = 0;
    virtual void setData(std::vector<CompanyInfoRow> data) = 0;
    virtual void fillRows() = 0;
};

/// The provider's details with the device, application and system versions.
class CompanyInfoViewModel : public CompanyInfoType {
public:
    const std::vector<CompanyInfoRow> &data() const override { return m_data; }
    void setData(std::vector<CompanyInfoRow> data) override { m_data = std::move(data); }
    /// Appends the ten rows, in display order, read from the store now. Every row is present;
    /// missing values are empty.
    void fillRows() override;

private:
    std::vector<CompanyInfoRow> m_data;
};

} // namespace lumo
