#pragma once

#include "shell/base/ParentViewController.h"
#include "social/follow/FollowingFollwersCell.h"
#include "social/follow/MyFollowingsFollowers.h"

#include <QtCore/QPointer>

#include <optional>
#include <vector>

namespace lumo {


/// The rows of a follow list: one relation per section, a thin gap around each.
class FollowingFollwersDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::optional<FollowingFollwersType> type;
    std::vector<MyFollowingsFollowers::MyFollowingData> data;
    WeakDelegate<FollowingFollowersDelegate> delegate;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *, int) override;
    QWidget *viewForFooter(ui::TableView *table, int section) override;
};

/// The followers or the followings of a profile, handed over by the profile: it sends no request.
/// Shown full screen in its own navigation stack; a row's picture opens that user's profile on
/// it, and the close button ends the list and asks the profiles to reload.
class FollowingFollwersViewController : public ParentViewController, public FollowingFollowersDelegate {
    Q_OBJECT

public:
    explicit FollowingFollwersViewController(QObject *parent = nullptr);
    ~FollowingFollwersViewController() override;

    FollowingFollwersType type = FollowingFollwersType::following;
    std::vector<MyFollowingsFollowers::MyFollowingData> data;

    LumoDoruduButtonWithIcon *closeButton() const { return m_closeButton; }
    ui::TableView *tableView() const { return m_tableView; }
    FollowingFollwersDataSource &dataSource() { return m_dataSource; }

    void handleClose();
    void openProfile(qint64 userId) override;
    void didTapFollow(const MyFollowingsFollowers::MyFollowingData &data) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setTitleLater(const QString &title);
    void attachCloseButton();

    QPointer<LumoDoruduButtonWithIcon> m_closeButton;
    QPointer<ui::TableView> m_tableView;
    FollowingFollwersDataSource m_dataSource;
};

} // namespace lumo
