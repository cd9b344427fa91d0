#pragma once

#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/lists/TableView.h"
#include "requests/RequestViewModel.h"
#include "shell/base/ParentViewController.h"
#include "shell/base/RouterProtocols.h"
#include "shell/helpers/SendGuard.h"
#include "shell/widgets/CompositeViews.h"
#include "social/profile/ProfileImageDelegate.h"

#include <QtCore/QPointer>

#include <optional>

namespace lumo {


/// One section per thread entry: the request first, then its replies.
class RequestReplayDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::optional<RequestViewModel> requestViewModel;
    WeakDelegate<ProfileImageDelegate> delegate;

    int numberOfSections(ui::TableView *) override;
    int numberOfRows(ui::TableView *, int) override { return 1; }
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *, int) override;
    QWidget *viewForHeader(ui::TableView *, int) override;
    int heightForFooter(ui::TableView *, int) override { return 1; }
    QWidget *viewForFooter(ui::TableView *, int) override;
};

/// The reply thread of one request: the request as its first entry, then the replies; a signed-in
/// viewer replies from the docked input bar, anyone else sees a notice in its place.
class RequestReplayViewController : public ParentViewController, public ProfileImageDelegate {
    Q_OBJECT
public:
    explicit RequestReplayViewController(RequestViewModel requestViewModel, QObject *parent = nullptr);
    ~RequestReplayViewController() override;

    const RequestViewModel &requestViewModel() const { return m_requestViewModel; }
    ui::TableView *requestReplayTableView() const { return m_tableView; }
    RequestReplayDataSource &requestReplayDataSource() { return m_dataSource; }
    ui::InputBar *inputBar() const { return m_inputBar; }
    /// The bar for a signed-in viewer, else the notice.
    QWidget *inputAccessoryView() const;

    void didPressSendButton(const QString &text);
    /// The answer to a sent reply: the reply added to the thread, or the viewer told why not.
    void handleAddedReply(const std::optional<AddRequestReplay> &added, const std::optional<ActionError> &error = {});
    void didTapProfileImage(qint64 userId) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setUp();
    void handleKeyboard(double height);
    void scrollToLastEntry();

    RequestViewModel m_requestViewModel;
    RequestReplayViewModel m_requestReplayViewModel;
    QPointer<ui::TableView> m_tableView;
    RequestReplayDataSource m_dataSource;
    QPointer<ui::InputBar> m_inputBar;
    SendGuard m_sending;
    QPointer<UnableWriteCommentView> m_unableWriteCommentView;
    ui::BottomDock *m_dock = nullptr;
};

} // namespace lumo
