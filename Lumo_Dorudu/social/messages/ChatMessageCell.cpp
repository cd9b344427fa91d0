/*
 * Lays out and paints one chat message row. ChatBubbleLayout::make works out every rectangle left
 * to right from the row width and the measured text. The cell turns those rectangles into visual
 * coordinates, moves the avatar widget to its place on resize, and paints the bubble, name, text
 * and age itself. setMessage stores the message, works out from its sender whether the viewer sent
 * it, loads or clears the avatar, and lays out at once. heightForWidth runs the same layout to get
 * the row height.
 */
#include "social/messages/ChatMessageCell.h"

#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/TimeAgo.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/messages/MessagesStyle.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace st = messagesstyle;

namespace {

QString face() { return fontNameFor(QString::fromLatin1(fonts::kRegular)); }

QFont bubbleFont() { return themeFont(face(), scaledFontSize(st::kBubbleFontSize)); }

QFont nameFont() { return themeFont(face(), scaledFontSize(st::kNameFontSize)); }

/// The age keeps the system's 12 points whatever the device.
QFont ageFont() { return themeFont(face(), st::kAgeFontSize); }

/// The system blue of names above the bubbles.
const QColor kNameBlue(0x00, 0x7a, 0xff);

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeading | Qt::AlignTop;

/// A rounded bubble with a small curved tail at its bottom corner on the `tailRight` side.
QPainterPath bubblePath(const QRectF &r, bool tailRight)
{
    // A bubble shorter than twice kBubbleRadius uses half its height as radius, so its ends become
    // semicircles.
    const double radius = std::min<double>(st::kBubbleRadius, r.height() / 2);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QPainterPath tail;
    const double t = st::kTailSize;
    // The tail starts one radius in from the bottom corner and curves out to kTailSize past the
    // side along the bottom edge. It curves back to the side one radius above the bottom, then
    // closes through the corner's inside, so the union with the rounded rectangle fills the
    // corner.
    if (tailRight) {
        tail.moveTo(r.right() - radius, r.bottom());
        tail.quadTo(r.right(), r.bottom(), r.right() + t, r.bottom());
        tail.quadTo(r.right() - t / 4, r.bottom() - t / 2, r.right(), r.bottom() - radius);
        tail.lineTo(r.right() - radius, r.bottom() - radius);
    } else {
        tail.moveTo(r.left() + radius, r.bottom());
        tail.quadTo(r.left(), r.bottom(), r.left() - t, r.bottom());
        tail.quadTo(r.left() + t / 4, r.bottom() - t / 2, r.left(), r.bottom() - radius);
        tail.lineTo(r.left() + radius, r.bottom() - radius);
    }
    tail.closeSubpath();
    return path.united(tail);
}

} // namespace

ChatBubbleLayout ChatBubbleLayout::make(const MessageSocial &message, bool own, int width)
{
    ChatBubbleLayout l;
    l.own = own;
    const int avatarRoom = st::kAvatarSize + st::kAvatarGap;
    // The text may take kBubbleMaxShare of what is left after the margins, the avatar and the
    // tail, less the padding. The floors of 60 and 20 keep a very narrow row from giving zero or
    // negative widths.
    const int usable = std::max(60, width - 2 * st::kChatSide - avatarRoom - st::kTailSize);
    const int maxText = std::max(20, int(usable * st::kBubbleMaxShare) - 2 * st::kBubblePaddingH);
    const QFontMetrics metrics(bubbleFont());
    // The very tall box lets the text wrap at maxText and grow downward freely. An empty text
    // still gets a width of 12 and one line's height, so the bubble never collapses.
    QRect textSize = metrics.boundingRect(QRect(0, 0, maxText, 100000), kTextFlags, message.kind.text);
    textSize.setWidth(std::max(textSize.width(), 12));
    textSize.setHeight(std::max(textSize.height(), metrics.height()));
    const int bubbleW = textSize.width() + 2 * st::kBubblePaddingH;
    const int bubbleH = textSize.height() + 2 * st::kBubblePaddingV;
    const int top = st::kBandAbove;
    const int bubbleTop = top + st::kNameAbove;
    int bubbleX = st::kChatSide + avatarRoom + st::kTailSize;
    int avatarX = st::kChatSide;
    // The viewer's own message mirrors the partner's. The bubble ends before the tail, the avatar
    // room and the margin, and the avatar takes the last kAvatarSize before the margin.
    if (own) {
        bubbleX = width - st::kChatSide - avatarRoom - st::kTailSize - bubbleW;
        avatarX = width - st::kChatSide - st::kAvatarSize;
    }
    l.bubble = QRect(bubbleX, bubbleTop, bubbleW, bubbleH);
    l.text = l.bubble.adjusted(st::kBubblePaddingH, st::kBubblePaddingV, -st::kBubblePaddingH, -st::kBubblePaddingV);
    // The name and age boxes are at least as wide as the bubble and may widen to the smaller of
    // usable and 240. For the viewer's own they end at the bubble's right edge (right() + 1).
    const int labelsW = std::max(bubbleW, std::min(usable, 240));
    const int labelsX = own ? l.bubble.right() + 1 - labelsW : bubbleX;
    l.name = QRect(labelsX, top, labelsW, st::kNameAbove);
    l.age = QRect(labelsX, l.bubble.bottom() + 1, labelsW, st::kAgeBelow);
    // The avatar's bottom lines up with the bubble's bottom, beside its tail.
    l.avatar = QRect(avatarX, l.bubble.bottom() + 1 - st::kAvatarSize, st::kAvatarSize, st::kAvatarSize);
    l.height = l.age.bottom() + 1;
    return l;
}

ChatMessageCell::ChatMessageCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("chatMessageCell"));
    // A corner radius of half the size makes the avatar round.
    avatarView = new LumoDoruduImageView(AppColor::lightGrey, QImage(), QRect(), st::kAvatarSize / 2.0, contentView());
    avatarView->setObjectName(QStringLiteral("chatAvatar"));
}

void ChatMessageCell::setMessage(const std::optional<MessageSocial> &message)
{
    m_message = message;
    m_own = message && message->isFromViewer();
    // When pictureAddress gives no URL, any load still running for this reused view is cancelled
    // and the view blanked, so an earlier avatar can't stay or arrive late.
    if (const std::optional<QUrl> picture = pictureAddress(message ? message->userProfileImage : QString())) {
        ui::RemoteImageLoader::shared().setImage(avatarView, *picture);
    } else {
        ui::RemoteImageLoader::shared().cancel(avatarView);
        avatarView->setImage(QImage());
    }
    // Called with no event, so only the avatar is placed again; update then repaints with the new
    // message.
    resizeEvent(nullptr);
    update();
}

void ChatMessageCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    setMessage(std::nullopt);
}

ChatBubbleLayout ChatMessageCell::visualLayout() const
{
    // With no message the layout uses an empty MessageSocial, so the avatar still gets a place.
    ChatBubbleLayout l = ChatBubbleLayout::make(m_message.value_or(MessageSocial{}), m_own, width());
    for (QRect *r : {&l.name, &l.bubble, &l.text, &l.age, &l.avatar})
        *r = visualRect(this, *r);
    return l;
}

int ChatMessageCell::heightForWidth(int width) const
{
    // A cell without a message asks for no height.
    return m_message ? ChatBubbleLayout::make(*m_message, m_own, width).height : 0;
}

void ChatMessageCell::resizeEvent(QResizeEvent *event)
{
    // The base handler runs only for real resize events, since setMessage passes null.
    if (event)
        ui::TableViewCell::resizeEvent(event);
    avatarView->setGeometry(visualLayout().avatar);
}

void ChatMessageCell::paintEvent(QPaintEvent *)
{
    if (!m_message)
        return;
    const ChatBubbleLayout l = visualLayout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The tail points away from the middle: to the trailing side for the viewer's own.
    const bool tailRight = l.own != rtl;
    p.setPen(Qt::NoPen);
    p.setBrush(appColor(l.own ? AppColor::orange : AppColor::lightGrey));
    p.drawPath(bubblePath(l.bubble, tailRight));

    // AlignAbsolute keeps this right or left as given, because the rectangles are already
    // mirrored.
    const int align = (l.own != rtl) ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(nameFont());
    p.setPen(kNameBlue);
    p.drawText(l.name, align | Qt::AlignAbsolute | Qt::AlignVCenter, m_message->sender.displayName);

    p.setFont(bubbleFont());
    p.setPen(l.own ? QColor(Qt::white) : QColor(Qt::black));
    p.drawText(l.text, Qt::TextWordWrap | Qt::AlignTop | ui::readingStart(layoutDirection()), m_message->kind.text);

    p.setFont(ageFont());
    // The age is drawn in white below the bubble.
    p.setPen(appColor(AppColor::white));
    // The ages are English texts: kept left to right in a right-to-left row.
    p.drawText(l.age, align | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextForceLeftToRight, timeAgoDisplay(m_message->sentDate.toUTC()));
}

} // namespace lumo
