#pragma once

#include "account/language/ChangeLanguageView.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/base/RouterProtocols.h"
#include "shell/sidemenu/SideMenuListViewModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduImageView;
class LumoDoruduLabel;
class LumoDoruduView;

/// A tapped menu row.
class SideMenuDelegate {
public:
    virtual ~SideMenuDelegate() = default;
    virtual void didSelectSideMenuItem(SideMenuCase menuCase) = 0;
};

/// The bottom row's login or logout.
class ActionAccountProtocol {
public:
    virtual ~ActionAccountProtocol() = default;
    virtual void didTapLoginOrLogout() = 0;
};

/// One menu row: an icon card and the entry's title. A tap anywhere goes to the delegate.
class SideMenuTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit SideMenuTableViewCell(QWidget *parent = nullptr);

    SideMenuDelegate *delegate = nullptr;
    const std::optional<SideMenuViewModel> &sideMenuViewModel() const { return m_viewModel; }
    void setSideMenuViewModel(std::optional<SideMenuViewModel> viewModel);
    LumoDoruduLabel *titleCellLabel() const { return m_title; }
    LumoDoruduImageView *iconImageView() const { return m_icon; }

    void handleTapCell();
    void prepareForReuse() override;

    /// The row height at `width` that shows every line of the title: a long title wraps in the
    /// narrow menu. Never less than `minimum`.
    int heightToFit(int width, int minimum) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The title's frame in a row of `width` (left to right).
    QRect titleFrame(int width) const;
    void layoutContent();

    std::optional<SideMenuViewModel> m_viewModel;
    LumoDoruduView *m_container;
    LumoDoruduImageView *m_icon;
    LumoDoruduLabel *m_title;
};

/// The viewer's picture and nickname above the menu; read once, when made.
class HeaderViewSlideMenu : public QWidget {
    Q_OBJECT

public:
    explicit HeaderViewSlideMenu(const QRect &frame, QWidget *parent = nullptr);
    LumoDoruduImageView *profileImageView() const { return m_picture; }
    LumoDoruduBoldLabel *usernameLabel() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduView *m_container;
    LumoDoruduImageView *m_picture;
    LumoDoruduBoldLabel *m_name;
};

/// The bottom row: "Login" for a logged-out viewer, "Logout" otherwise (decided when made).
class LoginOrLogoutView : public QWidget {
    Q_OBJECT

public:
    explicit LoginOrLogoutView(QWidget *parent = nullptr);
    WeakDelegate<ActionAccountProtocol> delegate;
    LumoDoruduButton *actionButton() const { return m_button; }
    void handleTap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LumoDoruduImageView *m_icon;
    LumoDoruduButton *m_button;
};

/// Data source and delegate of the menu list, and the actions of its rows.
class SideMenuDataSource : public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public SideMenuDelegate,
                           public ChangeLanguageViewProtocol {
public:
    const SideMenuType *sideMenuListViewModel = nullptr;
    /// The menu screen, from which everything the menu opens is opened.
    QPointer<ParentViewController> homeViewController;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
    QWidget *viewForFooter(ui::TableView *table, int section) override;

    void didSelectSideMenuItem(SideMenuCase menuCase) override;
    /// Takes the language the row stands for (not its translated label), stores it, and asks the
    /// viewer to restart.
    void didSelectLanguageCell(LanguageCellView *cell) override;

    /// The address Contact Us opens (the service's page on a social network).
    static QUrl contactAddress();

private:
    void pushOnMenuScreen(ui::ViewController *screen);
    void closeMenu();
    void loginGate(const std::function<void()> &open);

    /// Never shown: measures the rows' titles.
    std::unique_ptr<SideMenuTableViewCell> m_sizingRow;
};

/// The menu beside the home screen: header, ten entries and the login or logout row.
class SideMenuViewController : public ParentViewController, public ActionAccountProtocol {
    Q_OBJECT

public:
    explicit SideMenuViewController(std::unique_ptr<SideMenuType> sideMenuListViewModel, QObject *parent = nullptr);
    ~SideMenuViewController() override;

    /// Made on first use.
    HeaderViewSlideMenu *headerViewSlideMenu();
    ui::TableView *tableViewSlideMenu() const { return m_tableView; }
    LoginOrLogoutView *loginOrLogoutView() const { return m_loginOrLogout; }
    SideMenuDataSource &sideMenuDataSource() { return m_dataSource; }

    void didTapLoginOrLogout() override;

    /// What logout does after "auth" is cleared; the root reset by default (tests replace it).
    std::function<void()> resetRoot;

protected:
    void viewDidLoad() override;

private:
    void layoutViews();
    void showLogoutNotSaved();

    std::unique_ptr<SideMenuType> m_viewModel;
    QPointer<ui::TableView> m_tableView;
    QPointer<LoginOrLogoutView> m_loginOrLogout;
    QPointer<HeaderViewSlideMenu> m_header;
    SideMenuDataSource m_dataSource;
};

} // namespace lumo
