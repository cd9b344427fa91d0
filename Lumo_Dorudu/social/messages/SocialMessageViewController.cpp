/*
 * Shows the viewer's conversation rooms as a table with one section of one row per room, fed by a
 * SocialMessageListViewModel that the controller owns. The first page is asked for only after the
 * connection check passes; the footer asks for later pages when the list reaches its end. Each
 * reply comes back through the view model's completion, moves to the main queue and ends in
 * handleRoomsResult. The data source reads rooms straight from the view model's messages once the
 * first successful reply has attached it, measures rows with a private cell, and passes a tapped
 * room to the controller, which pushes a chat with that partner.
 */
#include "social/messages/SocialMessageViewController.h"

#include "platform/queue/MainQueue.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/messages/MessagesStyle.h"
#include "social/messages/UserMessageViewController.h"

#include <QtGui/QPainter>

namespace lumo {

namespace st = messagesstyle;

namespace {

// The picture's side picked by idiom; it also sets the text column's start and the row's minimum
// height.
int imageSide() { return byIdiom(st::kRoomImagePhone, st::kRoomImageTablet); }

// A new widget on every call. Each section gets one as header and one as footer, so neighbouring
// rows stand 2 × kRoomGap apart.
QWidget *gapView()
{
    auto *gap = new QWidget;
    gap->resize(int(screenWidth()), st::kRoomGap);
    return gap;
}

} // namespace

// The labels start with sample texts and empty frames; setDidReceivedMessage sets the real texts
// and resizeEvent places every subview.
SocialMessageCell::SocialMessageCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("socialMessageCell"));
    profileImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), imageSide() / 2.0, contentView());
    profileImageView->setObjectName(QStringLiteral("roomProfileImage"));
    nickNameLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Nickname"), Qt::AlignLeading, std::nullopt,
                                            QRect(), byIdiom(st::kRoomNameFontPhone, st::kRoomNameFontTablet), contentView());
    nickNameLabel->setObjectName(QStringLiteral("roomNickNameLabel"));
    messageLabel = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                           byIdiom(st::kRoomMessageFontPhone, st::kRoomMessageFontTablet), contentView());
    messageLabel->setObjectName(QStringLiteral("roomMessageLabel"));
    // Wrapping lets heightForWidth grow the row for a long message instead of cutting it to one
    // line.
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    createAtLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("2020-01-01 00:00:00"), Qt::AlignLeading,
                                            std::nullopt, QRect(), byIdiom(st::kRoomDateFontPhone, st::kRoomDateFontTablet),
                                            contentView());
    createAtLabel->setObjectName(QStringLiteral("roomDateLabel"));
}

void SocialMessageCell::setDidReceivedMessage(const std::optional<SocialMessageViewModel> &room)
{
    // The room is stored even when absent; an absent room then returns before any subview changes.
    m_room = room;
    if (!room)
        return;
    // Without an absolute address, any load still running for this reused cell is cancelled and
    // the picture cleared, so a recycled row never shows, or later receives, the previous room's
    // picture.
    if (const std::optional<QUrl> picture = pictureAddress(room->imageAddress())) {
        ui::RemoteImageLoader::shared().setImage(profileImageView, *picture);
    } else {
        ui::RemoteImageLoader::shared().cancel(profileImageView);
        profileImageView->setImage(QImage());
    }
    nickNameLabel->setText(room->name());
    createAtLabel->setText(room->dateText());
    messageLabel->setText(room->latestMessage());
    // New texts can change the name and date rows' heights, so the subviews are placed again at
    // the current size; a null event skips the base handler.
    resizeEvent(nullptr);
}

// Inset, picture, inset: 12 + 50 + 12 = 74 on a phone, 12 + 60 + 12 = 84 on a tablet.
int SocialMessageCell::textX() const { return st::kRoomInset + imageSide() + st::kRoomInset; }

int SocialMessageCell::nameHeight() const { return atLeastOneLine(nickNameLabel, st::kRoomNameHeight); }

int SocialMessageCell::dateHeight() const { return atLeastOneLine(createAtLabel, st::kRoomDateHeight); }

// Phone example, with the designed rows not outgrown by their fonts: width 374 gives textW 374 −
// 74 − 12 = 288. A message wrapping to 40 gives 8 + 30 + 40 + 4 + 20 + 8 = 110, above the
// picture's minimum of 50 + 16 = 66. An empty message gives 70.
int SocialMessageCell::heightForWidth(int width) const
{
    // The 40 floor keeps the measuring width positive when the table is narrower than the picture
    // column.
    const int textW = std::max(40, width - textX() - st::kRoomInset);
    // A line of text in another script is laid out in a fallback face whose line may be shorter
    // than the label's own; the message still keeps a whole line of its font.
    const int message = messageLabel->text().isEmpty() ? 0 : atLeastOneLine(messageLabel, messageLabel->heightForWidth(textW));
    // The date has a line of its own under the message, at the trailing end, so a long message
    // never runs under it.
    return std::max(imageSide() + 2 * st::kRoomLineGap, st::kRoomLineGap + nameHeight() + message
                                                            + st::kRoomDateGap + dateHeight() + st::kRoomLineGap);
}

void SocialMessageCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        ui::TableViewCell::resizeEvent(event);
    const int side = imageSide();
    // The picture is centred vertically; visualRect mirrors each frame for right-to-left layouts.
    profileImageView->setGeometry(visualRect(this, QRect(st::kRoomInset, (height() - side) / 2, side, side)));
    const int x = textX();
    const int textW = std::max(0, width() - x - st::kRoomInset);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Absolute left or right, picked from the layout direction, keeps name and message at the
    // leading side and the date at the trailing side in both directions.
    const Qt::Alignment leading = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const Qt::Alignment trailing = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    nickNameLabel->setAlignment(leading | Qt::AlignVCenter);
    messageLabel->setAlignment(leading | Qt::AlignTop);
    createAtLabel->setAlignment(trailing | Qt::AlignVCenter);
    nickNameLabel->setGeometry(visualRect(this, QRect(x, st::kRoomLineGap, textW, nameHeight())));
    const int messageTop = st::kRoomLineGap + nameHeight();
    // The date is pinned to the bottom and the message gets what lies between. At a height from
    // heightForWidth this is exactly the measured height: 110 − 8 − 20 = 82 for dateTop, then 82 −
    // 4 − 38 = 40.
    const int dateTop = height() - st::kRoomLineGap - dateHeight();
    messageLabel->setGeometry(visualRect(this, QRect(x, messageTop, textW, std::max(0, dateTop - st::kRoomDateGap - messageTop))));
    createAtLabel->setGeometry(visualRect(this, QRect(x, dateTop, textW, dateHeight())));
}

void SocialMessageCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appColor(AppColor::primaryLighter));
    // The whole cell is one rounded card; the space between cards comes from the section header
    // and footer views.
    painter.drawRoundedRect(QRectF(rect()), st::kRoomCornerRadius, st::kRoomCornerRadius);
}

// This cell is never shown; heightForRow uses it only to measure wrapped messages.
SocialMessageDataSource::SocialMessageDataSource() : m_sizingCell(std::make_unique<SocialMessageCell>()) {}

SocialMessageDataSource::~SocialMessageDataSource() = default;

std::optional<SocialMessageViewModel> SocialMessageDataSource::room(int section) const
{
    // No room while no page has been attached, or for a section outside the messages.
    if (!socialMessageListViewModel || section < 0 || size_t(section) >= socialMessageListViewModel->messages.size())
        return std::nullopt;
    return SocialMessageViewModel{socialMessageListViewModel->messages[size_t(section)]};
}

int SocialMessageDataSource::numberOfSections(ui::TableView *)
{
    // Zero sections until handleRoomsResult attaches the view model after its first successful
    // reply.
    return socialMessageListViewModel ? int(socialMessageListViewModel->messages.size()) : 0;
}

ui::TableViewCell *SocialMessageDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::SOCIAL_MESSAGE_CELL_ID), path);
    if (auto *row = qobject_cast<SocialMessageCell *>(cell))
        row->setDidReceivedMessage(room(path.section));
    return cell;
}

int SocialMessageDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    const std::optional<SocialMessageViewModel> shown = room(path.section);
    if (!shown)
        return -1;
    // Only the message text is copied, as it is the one text whose wrapped height heightForWidth
    // measures.
    m_sizingCell->messageLabel->setText(shown->latestMessage());
    return m_sizingCell->heightForWidth(table->viewport()->width());
}

int SocialMessageDataSource::heightForHeader(ui::TableView *, int) { return st::kRoomGap; }

int SocialMessageDataSource::heightForFooter(ui::TableView *, int) { return st::kRoomGap; }

QWidget *SocialMessageDataSource::viewForHeader(ui::TableView *, int) { return gapView(); }

QWidget *SocialMessageDataSource::viewForFooter(ui::TableView *, int) { return gapView(); }

void SocialMessageDataSource::didSelectRow(ui::TableView *, const ui::IndexPath &path)
{
    // A tap does nothing without a room behind the section or without a delegate.
    if (const std::optional<SocialMessageViewModel> picked = room(path.section); picked && delegate)
        delegate->didSelectRoom(*picked);
}

SocialMessageViewController::SocialMessageViewController(QObject *parent)
    : ParentViewController(parent),
      m_tableView(makeTableView<SocialMessageCell>(QString::fromLatin1(cellid::SOCIAL_MESSAGE_CELL_ID), AppColor::clear))
{
    setObjectName(QStringLiteral("SocialMessageViewController"));
    m_tableView->setObjectName(QStringLiteral("socialMessageTableView"));
}

SocialMessageViewController::~SocialMessageViewController()
{
    releaseList(m_tableView);
}

void SocialMessageViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    m_tableView->setParent(view());
    // The anchor recomputes the frame from the host's size: phone margins of 12 on each side, top
    // at the navigation bar's height plus 80, and 30 left free at the bottom.
    const int side = byIdiom(st::kListSidePhone, st::kListSideTablet);
    const int top = (navigationController() ? navigationController()->navigationBar()->height() : 0) + st::kListTopBelowBar;
    anchor(m_tableView, [side, top](const QWidget *host) {
        return QRect(side, top, std::max(0, host->width() - 2 * side), std::max(0, host->height() - top - st::kListBottom));
    });
    m_tableView->show();
    // The data source also serves as the table's delegate, so taps reach didSelectRoom through it.
    m_dataSource.delegate = this;
    m_tableView->setDataSource(&m_dataSource);
    m_tableView->setDelegate(&m_dataSource);
    // Callbacks hold a QPointer and do nothing once the controller is gone.
    QPointer<SocialMessageViewController> self(this);
    ui::LoadMoreFooter::attach(m_tableView, [self] {
        if (self)
            self->loadMoreRooms();
    });
    // The empty state shown here (no connection, a failed first page) retries this screen.
    IllustrationManager::shared().setDelegate(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->load();
    });
}

void SocialMessageViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<SocialMessageViewController> self(this);
    // The title is set on the main queue after this call returns.
    runOnMainQueue([self] {
        if (self && self->navigationController())
            setNavigationTitle(self->navigationController(), QStringLiteral("Rooms"));
    });
}

void SocialMessageViewController::load()
{
    QPointer<SocialMessageViewController> self(this);
    // The completion is set again on every load; it moves each reply to the main queue before any
    // view is touched.
    m_viewModel.completion = [self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->handleRoomsResult(error);
        });
    };
    m_viewModel.fetchRooms();
}

void SocialMessageViewController::loadMoreRooms()
{
    // With no next page announced, the footer is told there is no more data and nothing is
    // requested.
    if (!m_viewModel.hasMorePages()) {
        if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
            footer->endLoadingWithNoMoreData();
        return;
    }
    m_viewModel.fetchNextRooms();
}

void SocialMessageViewController::handleRoomsResult(std::optional<NetworkError> error)
{
    // The loading animation is hidden and the tab bar made tappable again on every outcome.
    LottieManager::shared().hide();
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    // Whatever the outcome the footer leaves its loading state: after a failure the same page is
    // asked for again at the next scroll to the end.
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
        footer->endLoading();
    if (error) {
        // A further page fails quietly and is asked for again; a failed first page says why and
        // leaves "Try Again!" in the empty list.
        if (!m_dataSource.socialMessageListViewModel) {
            IllustrationManager::shared().setDelegate(this);
            showError(*error, false);
            showError(*error, true);
        }
        return;
    }
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_tableView))
        footer->pageArrived();
    // The pointer stays set from the first success on; later pages only reload the table.
    m_dataSource.socialMessageListViewModel = &m_viewModel;
    m_tableView->reloadData();
}

void SocialMessageViewController::didSelectRoom(const SocialMessageViewModel &room)
{
    // The chat's view model carries the partner's id for fetching pages; UserForChat carries it
    // for sending and the name for the title.
    UserMessageViewModel chat;
    chat.messageFromId = room.chatPartnerId();
    if (ui::NavigationController *nav = navigationController())
        nav->pushViewController(
            new UserMessageViewController(UserForChat{room.chatPartnerId(), room.name()}, std::move(chat)), true);
}

// Hides the empty state and runs the connection check again; load then sets a new completion and
// asks for the first page.
void SocialMessageViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    QPointer<SocialMessageViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->load();
    });
}

} // namespace lumo
