/*
 * Shows a title's comments as a chat-like table and lets a logged-in viewer post new ones. The
 * screen owns the list view model and hands the data source a pointer to it only once a page has
 * arrived. The data source makes one single-row section per comment and sizes rows with a private
 * cell that never enters the table. Each fetch or post merges its reply into the view model in the
 * network callback, then posts the screen update to the main queue, with a QPointer guarding every
 * step against a closed screen.
 */
#include "details/CommentViewController.h"

#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "details/DetailsStyle.h"
#include "details/views/Painting.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "browse/cells/MovieCellProtocol.h"
#include "shell/helpers/InputBarLook.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/helpers/TimeAgo.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace lumo {
namespace st = details_style;

namespace {
// Used both to register the cell type in the constructor and to dequeue in cellForRow, so the two
// must match.
constexpr const char *kCommentCellId = "COMMENT_TABLE_VIEW_CELL_ID";

int commentPhotoSize() { return byIdiom(st::kCommentPhotoPhone, st::kCommentPhotoTablet); }

/// The width `label` needs to show its text unwrapped.
int naturalWidth(const QLabel *label)
{
    // The text may hold explicit line breaks, so each line is measured alone and the widest line
    // sets the width.
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    // One spare pixel: a width rounded down would wrap the last word.
    return widest + margins.left() + margins.right() + 2 * label->margin() + 1;
}
} // namespace

CommentTableViewCell::CommentTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("commentCell"));
    const int photo = commentPhotoSize();
    profileImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), photo / 2.0, contentView());
    profileImageView->setObjectName(QStringLiteral("commentProfileImage"));
    // Shows while no photo is loaded.
    profileImageView->setBackgroundColor(QColor(QRgb(st::kCommentPhotoPlaceholder)));
    // The cell filters the photo's events itself, and eventFilter turns a release into a profile
    // tap.
    profileImageView->installEventFilter(this);
    profileImageView->setCursor(Qt::PointingHandCursor);
    nameLabel = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                        byIdiom(st::kCommentNameFontPhone, st::kCommentNameFontTablet), contentView());
    nameLabel->setObjectName(QStringLiteral("commentNameLabel"));
    bodyLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                    byIdiom(st::kCommentBodyFontPhone, st::kCommentBodyFontTablet), 1, contentView());
    bodyLabel->setObjectName(QStringLiteral("commentBodyLabel"));
    bodyLabel->setWordWrap(true);
    dateLabel = new LumoDoruduLabel(AppColor::lightGrey, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                    byIdiom(st::kCommentAgeFontPhone, st::kCommentAgeFontTablet), 1, contentView());
    dateLabel->setObjectName(QStringLiteral("commentDateLabel"));
    for (QLabel *label : {static_cast<QLabel *>(nameLabel), static_cast<QLabel *>(bodyLabel), static_cast<QLabel *>(dateLabel)})
        keepOnReadingSide(label);
}

void CommentTableViewCell::setDidReceivedCommentViewModel(const std::optional<CommentViewModel> &viewModel)
{
    // Kept so that a later tap on the photo can report this comment's author id.
    m_viewModel = viewModel;
    // With no usable picture address, any pending load is cancelled and the photo cleared, so a
    // reused cell does not keep the previous author's picture.
    if (const std::optional<QUrl> picture = posterAddress(viewModel ? viewModel->authorPicture() : QString())) {
        ui::RemoteImageLoader::shared().setImage(profileImageView, *picture);
    } else {
        ui::RemoteImageLoader::shared().cancel(profileImageView);
        profileImageView->setImage(QImage());
    }
    nameLabel->setText(viewModel ? viewModel->authorName() : QString());
    bodyLabel->setText(viewModel ? viewModel->body() : QString());
    // A comment without a creation time, or no model at all, shows as written now.
    const QDateTime written = viewModel ? viewModel->createdAt().value_or(QDateTime::currentDateTime()) : QDateTime::currentDateTime();
    dateLabel->setText(timeAgoDisplay(written.toUTC()));
    // Lays the cell out again at once, because new texts change the bubble even when the cell's
    // width stays the same.
    resizeEvent(nullptr);
}

// For example, with room 300, margins 20 and a widest label of 120, the bubble is 140 wide and the
// texts get 120. With a widest label of 400 it stops at 300, the texts get 280 and the body wraps.
QRect CommentTableViewCell::bubbleRect(int width) const
{
    const int photo = commentPhotoSize();
    const int left = st::kCommentInset + photo + st::kCommentBubbleGap;
    // The room to the right of the photo is kept at least as wide as the margins, so the text
    // width never goes negative on a narrow table, and at most the maximum bubble width.
    const int margins = 2 * st::kCommentBubbleMargin;
    // The bubble hugs its texts, up to its widest.
    const int room = std::clamp(width - left - st::kCommentInset, margins, st::kCommentBubbleMaxWidth);
    const int widest = std::max({naturalWidth(nameLabel), naturalWidth(bodyLabel), naturalWidth(dateLabel)});
    const int bubbleWidth = std::min(room, widest + margins);
    const int textWidth = bubbleWidth - margins;
    // An empty body takes no height, but both spacings around it remain.
    const int body = bodyLabel->text().isEmpty() ? 0 : std::max(0, bodyLabel->heightForWidth(textWidth));
    const int height = margins + st::kCommentNameHeight + st::kCommentBubbleSpacing + body + st::kCommentBubbleSpacing
                       + dateLabel->sizeHint().height();
    // Given in left-to-right coordinates; painting and layout pass it through mirroredFor.
    return QRect(left, st::kCommentInset + st::kCommentBubbleTop, bubbleWidth, height);
}

int CommentTableViewCell::heightForWidth(int width) const
{
    const QRect bubble = bubbleRect(width);
    // The row is as tall as whichever reaches lower, the photo or the bubble, plus the bottom gap.
    // bottom() + 1 turns QRect's inclusive bottom into an edge.
    return std::max(st::kCommentInset + commentPhotoSize(), bubble.bottom() + 1) + st::kCommentBubbleBottom;
}

bool CommentTableViewCell::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release is consumed, even with no model or handler set, so it never reaches the cell.
    // A press still passes to the base filter.
    if (watched == profileImageView && event->type() == QEvent::MouseButtonRelease) {
        if (m_viewModel && didTapProfileImage)
            didTapProfileImage(m_viewModel->authorId());
        return true;
    }
    return ui::TableViewCell::eventFilter(watched, event);
}

void CommentTableViewCell::paintEvent(QPaintEvent *)
{
    // The row itself is clear; only the bubble is drawn.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // Mirrored the same way as each child's geometry in resizeEvent, so the painted bubble lines
    // up with its labels.
    bubble.addRoundedRect(QRectF(mirroredFor(this, bubbleRect(width()))), st::kCommentBubbleRadius,
                          st::kCommentBubbleRadius);
    painter.fillPath(bubble, appColor(AppColor::primary));
}

void CommentTableViewCell::resizeEvent(QResizeEvent *event)
{
    // setDidReceivedCommentViewModel calls this with nullptr just to lay out again, and then the
    // base handler is skipped.
    if (event)
        ui::TableViewCell::resizeEvent(event);
    auto mirrored = [this](const QRect &r) { return mirroredFor(this, r); };
    const int photo = commentPhotoSize();
    profileImageView->setGeometry(mirrored(QRect(st::kCommentInset, st::kCommentInset, photo, photo)));
    const QRect inside = bubbleRect(width()).adjusted(st::kCommentBubbleMargin, st::kCommentBubbleMargin,
                                                      -st::kCommentBubbleMargin, -st::kCommentBubbleMargin);
    int y = inside.top();
    nameLabel->setGeometry(mirrored(QRect(inside.left(), y, inside.width(), st::kCommentNameHeight)));
    y += st::kCommentNameHeight + st::kCommentBubbleSpacing;
    // Uses the same rule and the same inner width as bubbleRect, so the labels exactly fill the
    // bubble that is painted.
    const int bodyH = bodyLabel->text().isEmpty() ? 0 : std::max(0, bodyLabel->heightForWidth(inside.width()));
    bodyLabel->setGeometry(mirrored(QRect(inside.left(), y, inside.width(), bodyH)));
    y += bodyH + st::kCommentBubbleSpacing;
    // The age closes the bubble on its trailing side.
    const int ageW = std::min(inside.width(), dateLabel->sizeHint().width());
    // inside.right() + 1 is the right edge. For example, an inner area from 70 to 189 and an age
    // 50 wide put the label at 140.
    dateLabel->setGeometry(mirrored(QRect(inside.right() + 1 - ageW, y, ageW, dateLabel->sizeHint().height())));
    // The bubble can change while the widget's size does not, so the cell is repainted here.
    update();
}

// The sizing cell has no parent and is owned here, so measuring never dequeues or disturbs the
// table's visible cells.
CommentDataSource::CommentDataSource() : m_sizingCell(std::make_unique<CommentTableViewCell>()) {}

CommentDataSource::~CommentDataSource() = default;

int CommentDataSource::numberOfSections(ui::TableView *)
{
    // One section per comment, so the header and footer heights set the gap between bubbles. With
    // no view model yet, the table is empty.
    return commentListViewModel ? int(commentListViewModel->comments.size()) : 0;
}

int CommentDataSource::numberOfRows(ui::TableView *, int)
{
    return 1;
}

ui::TableViewCell *CommentDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    auto *cell = static_cast<CommentTableViewCell *>(table->dequeueReusableCell(QString::fromLatin1(kCommentCellId), path));
    // A path outside the list gets the dequeued cell back untouched.
    if (!commentListViewModel || path.section < 0 || size_t(path.section) >= commentListViewModel->comments.size())
        return cell;
    // The handler holds a QPointer, so a tap after the screen has gone does nothing.
    QPointer<CommentViewController> screen = delegate;
    cell->didTapProfileImage = [screen](qint64 userId) {
        if (screen)
            screen->didTapProfileImage(userId);
    };
    cell->setDidReceivedCommentViewModel(CommentViewModel{commentListViewModel->comments[size_t(path.section)]});
    return cell;
}

int CommentDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!commentListViewModel || path.section < 0 || size_t(path.section) >= commentListViewModel->comments.size())
        return 0;
    // Fills the sizing cell with this row's comment and measures it at the viewport's width.
    m_sizingCell->setDidReceivedCommentViewModel(CommentViewModel{commentListViewModel->comments[size_t(path.section)]});
    return m_sizingCell->heightForWidth(table->viewport()->width());
}

int CommentDataSource::heightForHeader(ui::TableView *, int)
{
    return st::kCommentGapAbove;
}

int CommentDataSource::heightForFooter(ui::TableView *, int)
{
    return st::kCommentGapBelow;
}

CommentViewController::CommentViewController(CommentListViewModel viewModel, QObject *parent)
    : ParentViewController(parent), commentListViewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("CommentViewController"));
    // The table is made here but only gets its parent and is shown in viewDidLoad.
    m_table = makeTableView<CommentTableViewCell>(QString::fromLatin1(kCommentCellId), AppColor::clear);
    m_table->setObjectName(QStringLiteral("commentsTableView"));
}

CommentViewController::~CommentViewController()
{
    releaseList(m_table);
}

QWidget *CommentViewController::inputAccessoryView() const
{
    if (!m_dock)
        return nullptr;
    return m_dock->accessory();
}

void CommentViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();
    m_table->setParent(root);
    m_table->show();

    const ui::InputBarAppearance appearance = sendBarAppearance();
    m_inputBar = new ui::InputBar(appearance, root);
    // The bar and the notice both start hidden. Neither is docked until handleFetchResult picks
    // one by login state.
    m_inputBar->hide();
    connect(m_inputBar, &ui::InputBar::sendPressed, this, &CommentViewController::sendComment);
    m_sending.setApply(inputBarSending(m_inputBar));
    m_guestNotice = new UnableWriteCommentView(QRect(0, 0, root->width(), byIdiom(60, 100)), root);
    m_guestNotice->setObjectName(QStringLiteral("unableWriteCommentView"));
    m_guestNotice->setMinimumHeight(byIdiom(60, 100));
    m_guestNotice->hide();
    m_dock = new ui::BottomDock(root);
    // The table's bottom follows the dock's height, so a taller bar or notice shortens the list
    // rather than covering it.
    connect(m_dock, &ui::BottomDock::dockedHeightChanged, this, &CommentViewController::layoutTable);

    m_dataSource.delegate = this;
    m_table->setDataSource(&m_dataSource);
    m_table->setDelegate(&m_dataSource);
    // This screen answers IllustrationProtocol, whose try-again lands in didTapTryAgain.
    IllustrationManager::shared().setDelegate(this);
    root->installEventFilter(this);
    layoutTable();

    QPointer<CommentViewController> self(this);
    // A pull loads the following page through endPullToRefresh. Both steps check self because the
    // screen may be gone by the time they run.
    ui::RefreshHeader::attach(m_table, [self] {
        if (!self)
            return;
        self->endPullToRefresh(self->m_table, [self] {
            if (self)
                self->fetchNextComments();
        });
    });
    // The first page is fetched only when checkInternetConnection calls back.
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->fetchComments();
    });
}

void CommentViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, Localization::shared().text("Comments"));
}

void CommentViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

bool CommentViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutTable();
    return ParentViewController::eventFilter(watched, event);
}

void CommentViewController::layoutTable()
{
    // Does nothing until viewDidLoad has made both the table and the dock.
    if (!m_table || !m_dock)
        return;
    QWidget *root = view();
    const int side = byIdiom(st::kPageSidePhone, st::kPageSideTablet);
    // The top leaves room for the navigation bar when there is one, and the bottom for the docked
    // height plus the same page gap. For example, a side of 16 on a root 375 wide gives a table
    // 343 wide.
    const int top = (navigationController() ? ui::NavigationBar::kHeight : 0) + st::kPageTop;
    const int bottom = m_dock->dockedHeight() + st::kPageTop;
    m_table->setGeometry(side, top, std::max(0, root->width() - 2 * side), std::max(0, root->height() - top - bottom));
}

void CommentViewController::fetchComments()
{
    // Asks for the page number the view model holds now, not the one after it.
    requestPage(commentListViewModel.pageNumber, false);
}

void CommentViewController::fetchNextComments()
{
    // Once the view model reports no more pages, a pull sends nothing.
    if (!commentListViewModel.hasMorePages())
        return;
    requestPage(commentListViewModel.pageNumber + 1, true);
}

void CommentViewController::requestPage(qint64 page, bool isLaterPage)
{
    // While pageInFlight holds a value, any further request, such as a pull during the first load,
    // returns at once.
    if (commentListViewModel.pageInFlight)
        return;
    commentListViewModel.pageInFlight = page;
    QPointer<CommentViewController> self(this);
    NetworkEngine::request<Comment>(LumoDoruduEndpoint::fetchCommentsByMovieId{commentListViewModel.movieId, page},
                                    [self, page, isLaterPage](Result<Comment> reply) {
                                        if (!self)
                                            return;
                                        // The reply is merged into the view model inside the
                                        // network callback. Only the screen update is posted to
                                        // the main queue.
                                        const std::optional<NetworkError> error =
                                            self->commentListViewModel.handleFetchedComments(reply, page);
                                        runOnMainQueue([self, error, isLaterPage] {
                                            if (self)
                                                self->handleFetchResult(error, isLaterPage);
                                        });
                                    });
}

void CommentViewController::handleFetchResult(std::optional<NetworkError> error, bool isLaterPage)
{
    LottieManager::shared().hide();
    if (error) {
        // Only a failed first page hands the illustration back to this screen. showError is told
        // whether the failed page was a later one.
        if (!isLaterPage)
            IllustrationManager::shared().setDelegate(this);
        showError(*error, isLaterPage);
        return;
    }
    reloadComments();
    // Docked only after a successful fetch and chosen by login state at that moment. For example,
    // a guest gets the notice.
    m_dock->setAccessory(UserManager::shared().isLoggedIn() ? static_cast<QWidget *>(m_inputBar) : m_guestNotice);
}

void CommentViewController::reloadComments()
{
    // The data source sees the held list only from here on, so the table stays empty until a page
    // has arrived.
    m_dataSource.commentListViewModel = &commentListViewModel;
    m_table->reloadData();
    // Posted so the scroll runs after this call returns and the reload is done.
    if (commentListViewModel.scrollDownForFirstTime) {
        QPointer<CommentViewController> self(this);
        runOnMainQueue([self] {
            if (self)
                self->scrollToLastComment();
        });
    }
}

void CommentViewController::scrollToLastComment()
{
    const int n = int(commentListViewModel.comments.size());
    if (n == 0 || !m_table)
        return;
    // Each comment is a one-row section, so section n - 1, row 0 is the newest comment.
    m_table->scrollToRow({n - 1, 0}, ui::ScrollPosition::Top, false);
}

void CommentViewController::sendComment(const QString &text)
{
    // Empty text is refused, and one comment is sent at a time.
    if (text.trimmed().isEmpty() || !m_sending.begin())
        return;
    QPointer<CommentViewController> self(this);
    NetworkEngine::request<ResponseAddComment>(LumoDoruduEndpoint::addCommentOnMovie{commentListViewModel.movieId, text},
                                               [self](Result<ResponseAddComment> reply) {
                                                   if (!self)
                                                       return;
                                                   const std::optional<NetworkError> error =
                                                       self->commentListViewModel.handleAddedComment(reply);
                                                   runOnMainQueue([self, error] {
                                                       if (self)
                                                           self->showAddedComment(error);
                                                   });
                                               });
}

void CommentViewController::showAddedComment(std::optional<NetworkError> error)
{
    // The guard is released first, on error and on success alike, so another comment can be sent.
    m_sending.end();
    if (error) {
        // The text stays in the bar, to be sent again.
        showAlert(QStringLiteral("Error"), rawValue(*error), QStringLiteral("OK"), std::nullopt, {});
        return;
    }
    // Only a successful send clears the bar.
    m_inputBar->clear();
    // A page may have been merged meanwhile, so the whole table follows the held list.
    m_dataSource.commentListViewModel = &commentListViewModel;
    m_table->reloadData();
    QPointer<CommentViewController> self(this);
    runOnMainQueue([self] {
        if (self)
            self->scrollToLastComment();
    });
}

void CommentViewController::didTapProfileImage(qint64 userId)
{
    navigate(ControllerType::socialProfile{userId});
}

void CommentViewController::didTapTryAgain()
{
    // Removes the illustration first, then refetches the current page once the connection check
    // calls back.
    IllustrationManager::shared().hide(view());
    QPointer<CommentViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->fetchComments();
    });
}

} // namespace lumo
