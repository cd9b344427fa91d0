/*
 * Lays out and paints one comment row: a round picture at the leading edge and a filled bubble
 * holding the name, the comment text and the date, stacked in that order. setDidReceivedComment
 * fills the labels and the picture, then lays them out at once. bubbleFor is the one sizing
 * routine behind heightForWidth, the painted bubble and the label frames in resizeEvent, so the
 * measured row height, the drawn bubble and the label positions agree. The bubble narrows to the
 * widest label line, up to a cap, and grows taller as the text wraps. A mouse release on the
 * picture is caught by the event filter and passed to the delegate with the commenter's id.
 */
#include "social/comments/SocialCommentCell.h"

#include "browse/cells/MovieCellProtocol.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/comments/CommentsStyle.h"
#include "social/profile/ProfileImageDelegate.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {
namespace st = comments_style;

namespace {

// Side length of the square picture frame, picked by device idiom.
int picture() { return byIdiom(st::kPicturePhone, st::kPictureTablet); }

/// The width a label's text takes on one line, at most `limit`.
int naturalWidth(const LumoDoruduLabel *label, int limit)
{
    // Each line of the text is measured on its own and the widest wins, plus 2 px of slack.
    // Example: lines of 120 and 80 px with a limit of 100 give min(122, 100) = 100. Empty text
    // still measures 2, since splitting it yields one empty line.
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line) + 2);
    return std::min(widest, limit);
}

} // namespace

SocialCommentCell::SocialCommentCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("socialCommentCell"));
    QWidget *content = contentView();
    // The labels, the picture and the content view are parented to the cell's content view, which
    // owns and deletes them.
    commentLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                       byIdiom(st::kBodySizePhone, st::kBodySizeTablet), 1, content);
    commentLabel->setObjectName(QStringLiteral("commentLabel"));
    profileImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(),
                                               byIdiom(st::kPictureRadiusPhone, st::kPictureRadiusTablet), content);
    profileImageView->setObjectName(QStringLiteral("commentProfileImageView"));
    profileImageView->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter see the picture's mouse events, so the picture acts as a button without
    // being one.
    profileImageView->installEventFilter(this);
    dateLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                    byIdiom(st::kDateSizePhone, st::kDateSizeTablet), 1, content);
    dateLabel->setObjectName(QStringLiteral("commentDateLabel"));
    userNameLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                        byIdiom(st::kNameSizePhone, st::kNameSizeTablet), 1, content);
    userNameLabel->setObjectName(QStringLiteral("commentUserNameLabel"));
    // Long names and texts wrap inside the bubble.
    for (LumoDoruduLabel *label : {userNameLabel, commentLabel, dateLabel})
        label->setWordWrap(true);
}

void SocialCommentCell::setDidReceivedComment(const std::optional<SocialWallViewModel::SocialWallCommentViewModel> &comment)
{
    // An empty optional returns at once, so the cell keeps showing whatever comment it had before.
    if (!comment)
        return;
    m_comment = comment;
    commentLabel->setText(comment->commentBody());
    // The neutral picture stands in while the commenter's loads, and for a commenter without one.
    const QImage placeholder = ui::namedImage(QStringLiteral("userProfile"));
    // With an address, the loader shows the placeholder until the picture arrives. Without one,
    // any load still tied to this view is cancelled, so it cannot replace the placeholder later.
    if (const std::optional<QUrl> address = posterAddress(comment->userImage())) {
        ui::RemoteImageLoader::shared().setImage(profileImageView, *address, placeholder);
    } else {
        ui::RemoteImageLoader::shared().cancel(profileImageView);
        profileImageView->setImage(placeholder);
    }
    userNameLabel->setText(comment->userName());
    dateLabel->setText(comment->dateText());
    // Called with a null event so the labels are placed for the new text at the current width
    // without passing to the base class. update() then repaints the bubble, whose size follows the
    // text.
    resizeEvent(nullptr);
    update();
}

void SocialCommentCell::handleTapProfileImage()
{
    // A tap does nothing until a comment has been set and a delegate is attached.
    if (m_comment && delegate)
        delegate->didTapProfileImage(m_comment->userId());
}

bool SocialCommentCell::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on the picture counts as a tap. Returning true consumes it; every other event
    // goes on to the base class.
    if (watched == profileImageView && event->type() == QEvent::MouseButtonRelease) {
        handleTapProfileImage();
        return true;
    }
    return ui::TableViewCell::eventFilter(watched, event);
}

QRect SocialCommentCell::bubbleFor(int width) const
{
    // Example: with a leading inset of 16, a 40 px picture and a gap of 8, the bubble starts at x
    // = 64.
    const int x = st::kRowLeading + picture() + st::kBubbleGap;
    // Text width available inside the bubble: the row's remaining width, capped at the bubble's
    // maximum, less padding on both sides, and never below 0.
    const int inner = std::max(0, std::min(st::kBubbleMaxWidth, width - x) - 2 * st::kBubblePadding);
    // The bubble hugs its widest label, so a short comment gets a narrow bubble.
    const int textWidth = std::max({naturalWidth(userNameLabel, inner), naturalWidth(commentLabel, inner),
                                    naturalWidth(dateLabel, inner)});
    // Padding above and below, plus the two gaps between the three labels, plus each label's
    // wrapped height at textWidth. A negative height counts as 0, and the width is kept at 1 or
    // more.
    int height = 2 * st::kBubblePadding + 2 * st::kBubbleSpacing;
    for (const LumoDoruduLabel *label : {userNameLabel, commentLabel, dateLabel})
        height += std::max(label->heightForWidth(std::max(1, textWidth)), 0);
    // The frame is logical, laid out left to right; callers mirror it with visualRect for
    // right-to-left layouts.
    return {x, st::kRowTop, textWidth + 2 * st::kBubblePadding, height};
}

QRect SocialCommentCell::bubbleRect() const
{
    return visualRect(this, bubbleFor(width()));
}

int SocialCommentCell::heightForWidth(int width) const
{
    // The row is as tall as the taller of the picture and the bubble, plus the bottom inset. The
    // +1 is needed because QRect::bottom() is top + height - 1.
    return std::max(st::kRowTop + picture(), bubbleFor(width).bottom() + 1) + st::kRowBottom;
}

void SocialCommentCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // Only the bubble is painted here; the labels and the picture are child widgets that paint
    // themselves.
    bubble.addRoundedRect(QRectF(bubbleRect()), st::kBubbleRadius, st::kBubbleRadius);
    painter.fillPath(bubble, appColor(AppColor::primary));
}

void SocialCommentCell::resizeEvent(QResizeEvent *event)
{
    // A null event means the call came from setDidReceivedComment rather than from a real resize.
    if (event)
        ui::TableViewCell::resizeEvent(event);
    profileImageView->setGeometry(visualRect(this, QRect(st::kRowLeading, st::kRowTop, picture(), picture())));
    const QRect bubble = bubbleFor(width());
    // Recovers the same text width bubbleFor used, so the stacked labels fill the bubble exactly
    // as it was measured.
    const int textWidth = bubble.width() - 2 * st::kBubblePadding;
    int y = bubble.top() + st::kBubblePadding;
    for (LumoDoruduLabel *label : {userNameLabel, commentLabel, dateLabel}) {
        const int h = std::max(label->heightForWidth(std::max(1, textWidth)), 0);
        label->setGeometry(visualRect(this, QRect(bubble.left() + st::kBubblePadding, y, textWidth, h)));
        // Each label starts below the previous one plus the spacing, matching the height sum in
        // bubbleFor.
        y += h + st::kBubbleSpacing;
    }
}

} // namespace lumo
