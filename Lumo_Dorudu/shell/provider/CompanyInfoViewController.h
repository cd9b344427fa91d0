#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/provider/CompanyInfoViewModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace lumo {

class LumoDoruduImageView;
class LumoDoruduLabel;
class LumoDoruduView;

/// The provider's logo in a card.
class HeaderCompanyInfoView : public QWidget {
    Q_OBJECT

public:
    explicit HeaderCompanyInfoView(const QRect &frame, QWidget *parent = nullptr);

    const std::optional<QString> &didReceivedLogoCompany() const { return m_logo; }
    /// Loads the logo from the address; no valid address leaves the logo view empty.
    void setDidReceivedLogoCompany(std::optional<QString> logo);
    LumoDoruduImageView *companyLogoImageView() const { return m_logoView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduView *m_container;
    LumoDoruduImageView *m_logoView;
    std::optional<QString> m_logo;
};

/// One label-and-value row.
class CompanyInfoTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit CompanyInfoTableViewCell(QWidget *parent = nullptr);

    const std::optional<CompanyInfoRow> &companyInfoTupe() const { return m_row; }
    void setCompanyInfoTupe(std::optional<CompanyInfoRow> row);
    LumoDoruduLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduLabel *valueLabel() const { return m_valueLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<CompanyInfoRow> m_row;
    LumoDoruduLabel *m_titleLabel;
    LumoDoruduLabel *m_valueLabel;
};

class CompanyInfoDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    CompanyInfoType *companyInfoViewModel = nullptr;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
};

/// What the service knows about the viewer's network provider, with the device, application and
/// system versions. Reads only; sends nothing.
class CompanyInfoViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit CompanyInfoViewController(std::unique_ptr<CompanyInfoType> companyInfoViewModel, QObject *parent = nullptr);
    ~CompanyInfoViewController() override;

    /// Made on first use.
    HeaderCompanyInfoView *headerCompanyInfoView();
    ui::TableView *companyInfoTableView() const { return m_tableView; }
    CompanyInfoType *companyInfoViewModel() const { return m_viewModel.get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::unique_ptr<CompanyInfoType> m_viewModel;
    QPointer<ui::TableView> m_tableView;
    CompanyInfoDataSource m_dataSource;
    QPointer<HeaderCompanyInfoView> m_header;
};

} // namespace lumo
