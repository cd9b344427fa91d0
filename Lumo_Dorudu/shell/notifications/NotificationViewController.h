#pragma once

#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/notifications/NotificationListViewModel.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

/// Data source and delegate of the list: one section per notification, one card in each, with
/// a thin gap above every card.
class NotificationDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// Handed over after every page that arrived; none before the first.
    NotificationTypeProtocol *notificationListViewModel = nullptr;
    WeakDelegate<NotificationDelegate> delegate;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
};

/// The viewer's notifications, page by page, as cards; a tap on a card goes to the screen that
/// opened the list.
class NotificationViewController : public ParentViewController, public IllustrationProtocol {
    Q_OBJECT

public:
    explicit NotificationViewController(std::unique_ptr<NotificationTypeProtocol> notificationListViewModel,
                                        QObject *parent = nullptr);
    ~NotificationViewController() override;

    /// The screen that opened the list.
    WeakDelegate<NotificationDelegate> notificationDelegate;

    ui::TableView *notificationTableView() const { return m_tableView; }
    NotificationTypeProtocol *notificationListViewModel() const { return m_viewModel.get(); }
    NotificationDataSource &notificationDataSource() { return m_dataSource; }

    /// The first page (the page number as it stands).
    void loadNotifications();
    /// The load-more footer's handler: the page after the last one received.
    void loadMoreNotifications();
    void handleNotificationsResult(std::optional<NetworkError> error, bool isLoadMore);

    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutTable();

    std::unique_ptr<NotificationTypeProtocol> m_viewModel;
    QPointer<ui::TableView> m_tableView;
    NotificationDataSource m_dataSource;
};

} // namespace lumo
