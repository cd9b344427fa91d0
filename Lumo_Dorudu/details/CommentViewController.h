#pragma once

#include "details/comments/CommentListViewModel.h"
#include "platform/ui/lists/ReusableCell.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/SendGuard.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

namespace ui {
class BottomDock;
class InputBar;
}
class LumoDoruduBoldLabel;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// One comment: the author's picture and name, the text and how long ago it was written.
class CommentTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit CommentTableViewCell(QWidget *parent = nullptr);

    void setDidReceivedCommentViewModel(const std::optional<CommentViewModel> &viewModel);
    /// Told the author's id when the picture is tapped.
    std::function<void(qint64 userId)> didTapProfileImage;

    LumoDoruduImageView *profileImageView = nullptr;
    LumoDoruduBoldLabel *nameLabel = nullptr;
    LumoDoruduLabel *bodyLabel = nullptr;
    LumoDoruduLabel *dateLabel = nullptr;

    /// The height the row needs at `width`.
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// The bubble of name, text and age in a row `width` wide, before mirroring.
    QRect bubbleRect(int width) const;

    std::optional<CommentViewModel> m_viewModel;
};

class CommentViewController;

/// The comment table: one section per comment, oldest first.
class CommentDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    CommentDataSource();
    ~CommentDataSource() override;

    const CommentListViewModel *commentListViewModel = nullptr;
    QPointer<CommentViewController> delegate;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;

private:
    /// Measures rows without touching the table's own cells.
    std::unique_ptr<CommentTableViewCell> m_sizingCell;
};

/// The comments on a title, in the manner of a chat: the newest at the bottom, pulling down
/// at the top brings the older pages, and a logged-in viewer writes in the bar docked under
/// the list (a guest sees a notice there instead).
class CommentViewController : public ParentViewController, public IllustrationProtocol {
    Q_OBJECT

public:
    explicit CommentViewController(CommentListViewModel commentListViewModel, QObject *parent = nullptr);
    ~CommentViewController() override;

    CommentListViewModel commentListViewModel;

    ui::TableView *commentsTableView() const { return m_table; }
    ui::InputBar *inputBar() const { return m_inputBar; }
    QWidget *unableWriteCommentView() const { return m_guestNotice; }
    /// The bar or the notice, docked once the first page has arrived.
    QWidget *inputAccessoryView() const;

    void fetchComments();
    void fetchNextComments();
    void sendComment(const QString &text);
    void didTapProfileImage(qint64 userId);
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestPage(qint64 page, bool isLaterPage);
    void handleFetchResult(std::optional<NetworkError> error, bool isLaterPage);
    void reloadComments();
    void scrollToLastComment();
    void showAddedComment(std::optional<NetworkError> error);
    void layoutTable();

    QPointer<ui::TableView> m_table;
    CommentDataSource m_dataSource;
    ui::InputBar *m_inputBar = nullptr;
    QWidget *m_guestNotice = nullptr;
    ui::BottomDock *m_dock = nullptr;
    SendGuard m_sending;
};

} // namespace lumo
