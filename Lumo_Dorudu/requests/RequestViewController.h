#pragma once

#include "platform/ui/lists/TableView.h"
#include "requests/RequestViewModel.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/base/RouterProtocols.h"
#include "social/profile/ProfileImageDelegate.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

/// The screen a request row's thread is pushed from. Its one requirement is never called.
class RequestDelegate {
public:
    virtual ~RequestDelegate() = default;
    virtual void requestDelegateAnchor() {}
};

/// The submitted add-request pair, kept on the public page while the request is sent.
struct AddRequestPair {
    QString titleImdb;
    QString details;
};

/// One request per section, a thin gap above each; a tap opens the request's reply thread.
class RequestDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    WeakDelegate<ProfileImageDelegate> delegate;
    /// Handed over after the first successful load; none before.
    RequestListType *requestListViewModel = nullptr;
    /// The screen that pushes the thread.
    ui::ViewController *requestDelegate = nullptr;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    void didSelectRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *, int) override;
    int heightForFooter(ui::TableView *, int) override { return 1; }
    QWidget *viewForFooter(ui::TableView *, int) override;
};

/// One page of the requests pager: everybody's requests, or the viewer's own (behind the login).
/// Pages load through the load gate, further pages from the load-more footer; replies added in a
/// thread arrive by the "request" announcement.
class RequestViewController : public ParentViewController,
                              public ProfileImageDelegate,
                              public IllustrationProtocol,
                              public RequestDelegate {
    Q_OBJECT
public:
    explicit RequestViewController(std::shared_ptr<RequestListType> requestListViewModel, QObject *parent = nullptr);
    ~RequestViewController() override;

    RequestListType &requestListViewModel() const { return *m_viewModel; }
    ui::TableView *requestTableView() const { return m_tableView; }
    RequestDataSource &requestDataSource() { return m_dataSource; }

    std::optional<AddRequestPair> didReceivedAddRequest;

    void loadRequests(bool isLoadMore);
    void loadNextPage();
    void handleRequestsResult(std::optional<NetworkError> error, bool isLoadMore);
    /// A reply added in a thread: appended to every request of this page's lists it belongs to.
    void handleReceivedReplay(const AddRequestReplay &added);
    /// The outcome of the add-request flow on the public page: the service's message for a
    /// refusal, else the success and then the list loaded again.
    void handleAddRequestResult(const std::optional<ActionError> &error);
    /// Starts this page's list again from page 1 (a page still on its way is dropped).
    void reloadAfterAddingRequest();

    void didTapProfileImage(qint64 userId) override;
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool isOwnPage() const { return m_viewModel->myRequestType == MyRequestType::myRequest; }
    void loadFirstPageIfAllowed();
    void reloadRequests();
    void layoutTable();

    std::shared_ptr<RequestListType> m_viewModel;
    QPointer<ui::TableView> m_tableView;
    RequestDataSource m_dataSource;
};

/// The name of the announcement a reply thread posts after a reply was added.
inline constexpr const char *kRequestReplyNotification = "request";
/// Where the added reply travels in the announcement's user information.
inline constexpr const char *kRequestReplyObjectKey = "object";

} // namespace lumo

Q_DECLARE_METATYPE(lumo::AddRequestReplay)
