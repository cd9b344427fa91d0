#pragma once

#include "core/network/NetworkError.h"
#include "core/network/Result.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/SendGuard.h"
#include "social/comments/SocialAddCommentModel.h"
#include "social/profile/ProfileImageDelegate.h"
#include "social/wall/SocialWallViewModel.h"

#include <QtCore/QPointer>

#include <memory>

namespace lumo {

namespace ui {
class BottomDock;
class InputBar;
} // namespace ui
class SocialCommentCell;

/// Posted after a comment was added, with the post's view model under kAddedCommentObjectKey; the
/// wall puts that post in place of the one with the same id.
inline constexpr const char *kAddedCommentNotification = "addedComment";
inline constexpr const char *kAddedCommentObjectKey = "object";

/// The comments table: one section per comment of the post, in the post's order.
class SocialCommentDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SocialCommentDataSource();
    ~SocialCommentDataSource() override;

    ProfileImageDelegate *delegate = nullptr;
    SocialWallViewModelPtr viewModel;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;

private:
    /// Measures rows without touching the table's own cells.
    std::unique_ptr<SocialCommentCell> m_sizingCell;
};

/// The comments of one wall post, as the post already carries them, with the input bar docked
/// under the list for a signed-in viewer (a notice in its place for a guest). An added comment is
/// appended to the post itself, which the wall shares, and announced. Blank text is never sent;
/// a failed send is reported and keeps the text for another try.
class SocialCommentViewController : public ParentViewController, public ProfileImageDelegate {
    Q_OBJECT

public:
    explicit SocialCommentViewController(SocialWallViewModelPtr viewModel, QObject *parent = nullptr);
    ~SocialCommentViewController() override;

    SocialWallViewModelPtr viewModel;

    ui::TableView *tableView() const { return m_tableView; }
    ui::InputBar *inputBar() const { return m_inputBar; }
    QWidget *unableWriteCommentView() const { return m_unableWriteCommentView; }
    /// The input bar for a signed-in viewer, the notice otherwise.
    QWidget *inputAccessoryView() const;
    /// How far the docked bar is lifted by the keyboard.
    int keyboardLift() const;
    bool isSending() const { return m_sending.isSending(); }

    /// Sends `text` as a comment on the post, unless it is blank or a comment is on its way.
    void sendComment(const QString &text);
    void didTapProfileImage(qint64 userId) override;

    void handleShowKeyboard(const QRect &keyboardFrame);
    void handleHideKeyboard();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleAddedComment(const Result<SocialAddCommentModel> &reply);
    void dockAccessory();
    void layoutTable();
    void scrollToLastComment();

    QPointer<ui::TableView> m_tableView;
    ui::InputBar *m_inputBar = nullptr;
    QWidget *m_unableWriteCommentView = nullptr;
    ui::BottomDock *m_dock = nullptr;
    SocialCommentDataSource m_dataSource;
    SendGuard m_sending;
};

} // namespace lumo
