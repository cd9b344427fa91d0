/*
 * Shows one post's comments in a table and sends new ones. SocialCommentDataSource gives each
 * comment its own section with a single row, and sizes rows with a private off-screen cell. The
 * controller owns the table, the data source, an input bar and a notice for guests, plus a bottom
 * dock that holds one of the two. layoutTable fits the table between the navigation bar and the
 * dock, and reruns when the root view resizes or the dock's height changes. Keyboard reports lift
 * or drop the dock and scroll to the last comment. sendComment sends one request at a time under a
 * send guard, and handleAddedComment appends the returned comment to the shared view model,
 * reloads the table and posts a notification.
 */
#include "social/comments/SocialCommentViewController.h"

#include "core/network/ActionReply.h"
#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/InputBarLook.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "social/comments/CommentsStyle.h"
#include "social/comments/SocialCommentCell.h"
#include "social/SentText.h"

#include <QtCore/QEvent>
#include <QtWidgets/QPlainTextEdit>

namespace lumo {
namespace st = comments_style;

namespace {
// The same id registers the cell class in the constructor and dequeues it in cellForRow; the two
// must match.
constexpr const char *kCellId = "SOCIAL_COMMENT_CELL_ID";
} // namespace

// The sizing cell has no parent and is never shown; it exists only to measure rows.
SocialCommentDataSource::SocialCommentDataSource() : m_sizingCell(std::make_unique<SocialCommentCell>()) {}

SocialCommentDataSource::~SocialCommentDataSource() = default;

int SocialCommentDataSource::numberOfSections(ui::TableView *)
{
    // Without a view model the table is empty.
    return viewModel ? viewModel->numberOfComments() : 0;
}

int SocialCommentDataSource::numberOfRows(ui::TableView *, int)
{
    // The section index is the comment index, as cellForRow and heightForRow read it.
    // heightForHeader puts the gap between comments.
    return 1;
}

ui::TableViewCell *SocialCommentDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    // The static_cast relies on the constructor registering SocialCommentCell under kCellId.
    auto *cell = static_cast<SocialCommentCell *>(table->dequeueReusableCell(QString::fromLatin1(kCellId), path));
    if (viewModel) {
        // Cells are reused, so the delegate and the comment are set again on every dequeue.
        cell->delegate = delegate;
        cell->setDidReceivedComment(viewModel->commentViewModel(path.section));
    }
    return cell;
}

int SocialCommentDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!viewModel)
        return 0;
    // The sizing cell is filled with the row's comment and measured at the viewport width through
    // the same bubbleFor as a shown cell, so the height fits the row it sizes.
    m_sizingCell->setDidReceivedComment(viewModel->commentViewModel(path.section));
    return m_sizingCell->heightForWidth(table->viewport()->width());
}

int SocialCommentDataSource::heightForHeader(ui::TableView *, int)
{
    // The header gap above each section spaces the comments apart.
    return st::kSectionGap;
}

SocialCommentViewController::SocialCommentViewController(SocialWallViewModelPtr viewModel, QObject *parent)
    : ParentViewController(parent), viewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("SocialCommentViewController"));
    // The table is made before the view exists; viewDidLoad parents it to the root view.
    m_tableView = makeTableView<SocialCommentCell>(QString::fromLatin1(kCellId), AppColor::clear);
    m_tableView->setObjectName(QStringLiteral("socialCommentsTableView"));
}

SocialCommentViewController::~SocialCommentViewController()
{
    releaseList(m_tableView);
}

QWidget *SocialCommentViewController::inputAccessoryView() const
{
    // Null until viewDidLoad has created the dock.
    return m_dock ? m_dock->accessory() : nullptr;
}

int SocialCommentViewController::keyboardLift() const
{
    return m_dock ? m_dock->bottomOffset() : 0;
}

void SocialCommentViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();
    m_tableView->setParent(root);
    m_tableView->show();

    const ui::InputBarAppearance appearance = sendBarAppearance();
    m_inputBar = new ui::InputBar(appearance, root);
    // Starts hidden; dockAccessory chooses which of the bar and the notice the dock shows.
    m_inputBar->hide();
    connect(m_inputBar, &ui::InputBar::sendPressed, this, &SocialCommentViewController::sendComment);
    // The guard applies its busy state to the input bar through this setter.
    m_sending.setApply(inputBarSending(m_inputBar));
    const int noticeHeight = byIdiom(st::kNoticeHeightPhone, st::kNoticeHeightTablet);
    m_unableWriteCommentView = new UnableWriteCommentView(QRect(0, 0, root->width(), noticeHeight), root);
    m_unableWriteCommentView->setObjectName(QStringLiteral("unableWriteCommentView"));
    m_unableWriteCommentView->setMinimumHeight(noticeHeight);
    m_unableWriteCommentView->hide();
    m_dock = new ui::BottomDock(root);
    // When the dock's height changes, the table is laid out again so the list ends above the bar.
    connect(m_dock, &ui::BottomDock::dockedHeightChanged, this, &SocialCommentViewController::layoutTable);

    // The data source is filled in before it is attached, and the table is laid out before the
    // first reload.
    m_dataSource.delegate = this;
    m_dataSource.viewModel = viewModel;
    m_tableView->setDataSource(&m_dataSource);
    m_tableView->setDelegate(&m_dataSource);
    // Lets eventFilter relay out the table whenever the root view resizes.
    root->installEventFilter(this);
    dockAccessory();
    layoutTable();
    m_tableView->reloadData();
}

void SocialCommentViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // The viewer may have signed in or out since the screen was last shown.
    dockAccessory();
    // Each appearance replaces the completion. A positive lift raises the dock and zero drops it;
    // either way the list scrolls to its last comment. The QPointer skips the call once the
    // controller is gone.
    HandleKeyboardHeight &keyboard = HandleKeyboardHeight::shared();
    keyboard.registerForKeyboardNotifications();
    QPointer<SocialCommentViewController> self(this);
    keyboard.completion = [self](double lift) {
        if (!self)
            return;
        if (lift > 0)
            self->m_dock->setBottomOffset(int(lift));
        else
            self->handleHideKeyboard();
        self->scrollToLastComment();
    };
    // The title is set on a later main-queue turn, and only if the controller still exists and
    // sits in a navigation controller.
    runOnMainQueue([self] {
        if (self && self->navigationController())
            setNavigationTitle(self->navigationController(), Localization::shared().text("Comments"));
    });
}

void SocialCommentViewController::dockAccessory()
{
    // The cast gives the conditional one common type; a signed-in viewer gets the input bar and a
    // guest gets the notice.
    if (m_dock)
        m_dock->setAccessory(UserManager::shared().isLoggedIn() ? static_cast<QWidget *>(m_inputBar)
                                                                : m_unableWriteCommentView);
}

bool SocialCommentViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize of the root view triggers layout, and only after the view has loaded.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutTable();
    return ParentViewController::eventFilter(watched, event);
}

void SocialCommentViewController::layoutTable()
{
    // Both are null before viewDidLoad, so a call that early does nothing.
    if (!m_tableView || !m_dock)
        return;
    QWidget *root = view();
    // Example: in an 800 px tall root with a 44 px navigation bar, a 56 px dock and insets of 8,
    // the top is 52, the bottom is 64, and the height is 800 - 52 - 64 = 684. Sizes never go below
    // 0.
    const int top = (navigationController() ? ui::NavigationBar::kHeight : 0) + st::kTableTop;
    const int bottom = m_dock->dockedHeight() + st::kTableBottom;
    m_tableView->setGeometry(st::kTableSide, top, std::max(0, root->width() - 2 * st::kTableSide),
                             std::max(0, root->height() - top - bottom));
}

void SocialCommentViewController::handleShowKeyboard(const QRect &keyboardFrame)
{
    // Wraps the frame under the keyboard end-frame key for the shared keyboard helper, whose
    // completion set in viewWillAppear then moves the dock.
    HandleKeyboardHeight::shared().handleShowKeyboardWithNotification(
        {{QString::fromLatin1(kKeyboardFrameEndKey), keyboardFrame}});
}

void SocialCommentViewController::handleHideKeyboard()
{
    // An offset of 0 puts the dock back at the bottom of the view.
    if (m_dock)
        m_dock->setBottomOffset(0);
}

void SocialCommentViewController::scrollToLastComment()
{
    const int n = viewModel ? viewModel->numberOfComments() : 0;
    // The last comment is section n - 1, row 0. With no comments nothing scrolls.
    if (n > 0 && m_tableView)
        m_tableView->scrollToRow({n - 1, 0}, ui::ScrollPosition::Top, true);
}

void SocialCommentViewController::sendComment(const QString &text)
{
    // Blank comments are not sent, and one comment goes at a time.
    if (text.trimmed().isEmpty() || !viewModel || m_sending.isSending())
        return;
    // The text travels in the request's address; a longer one is kept for the viewer to shorten.
    if (showIfTooLong(this, text))
        return;
    // begin() can still refuse, and then nothing is sent.
    if (!m_sending.begin())
        return;
    // The reply is handled only if the controller still exists.
    QPointer<SocialCommentViewController> self(this);
    NetworkEngine::request<SocialAddCommentModel>(LumoDoruduEndpoint::addSocialComment{viewModel->socialId(), text},
                                                  [self](Result<SocialAddCommentModel> reply) {
                                                      if (self)
                                                          self->handleAddedComment(reply);
                                                  });
}

void SocialCommentViewController::handleAddedComment(const Result<SocialAddCommentModel> &reply)
{
    // The guard is released before the outcome is checked, so a success and a failure both allow
    // the next send.
    m_sending.end();
    if (const std::optional<ActionError> error = addedCommentError(reply)) {
        // Nothing was added (failed, refused, or no comment came back): the text stays in the bar,
        // to be sent again.
        qWarning("Adding a comment failed: %s", qPrintable(error->text()));
        const Localization &l10n = Localization::shared();
        showAlert(l10n.text("Error"), error->text(), l10n.text("OK"), std::nullopt, {});
        return;
    }
    // The bar is cleared only after a success, so a failed send keeps the text.
    m_inputBar->clear();
    // A post whose reply came without a comment list gets one, so the comment shows.
    if (!viewModel->data.comments)
        viewModel->data.comments.emplace();
    viewModel->data.comments->push_back(reply.value().wallComment());
    // The data source is given the view model again before the reload, so the table reads the list
    // that now holds the new comment.
    m_dataSource.viewModel = viewModel;
    m_tableView->reloadData();
    scrollToLastComment();
    // The view model is sent under kAddedCommentObjectKey in the notification's payload.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kAddedCommentNotification),
                                             {{QString::fromLatin1(kAddedCommentObjectKey), QVariant::fromValue(viewModel)}});
}

void SocialCommentViewController::didTapProfileImage(qint64 userId)
{
    // Opens the profile screen of the commenter whose picture was tapped.
    navigate(ControllerType::socialProfile{userId});
}

} // namespace lumo
