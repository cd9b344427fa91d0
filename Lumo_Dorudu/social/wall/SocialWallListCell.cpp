/*
 * Builds, fills and lays out the card for one wall post, and feeds the wall's table with those
 * cards. A cell creates its widgets once in the constructor. setDidReceivedSocialWallViewModel
 * writes a post into them, and layoutCard places them after each new post and each resize. Every
 * tap is forwarded, together with the card's post, to the weak delegates that cellForRow copies
 * into the cell; prepareForReuse drops those delegates, the post and any pending image loads.
 * heightFor repeats layoutCard's vertical arithmetic without a cell, so the table can size a row
 * before a card exists for it.
 */
#include "social/wall/SocialWallListCell.h"

#include "core/user/UserManager.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/wall/WallStyle.h"
#include "platform/ui/rtl/LayoutDirection.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace style = wallstyle;

namespace {

// Each icon button on the card is white on a clear background and shows a pointing cursor; `name`
// becomes its object name.
LumoDoruduButtonWithIcon *iconButton(const QString &image, const char *name, QWidget *parent)
{
    auto *button = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, image, true, false, QRect(), 0, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Counters stay on one line so that their sizeHint width is the width layoutCard reserves for them
// in the counter row.
LumoDoruduLabel *counterLabel(const char *name, QWidget *parent)
{
    auto *label = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                      style::kCounterFont, 1, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(false);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Height of `text` wrapped to `width` in `font`. Empty text gives 0, which both layoutCard and
// heightFor read as no body and no spacing after it. The width is kept at least 1 so a zero-width
// card can still be measured, and the 100000 bound keeps long text from being clipped.
int textHeight(const QFont &font, const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

/// Left edge of the body and media, and their width, in a card `width` wide.
int bodyLeading() { return style::kTopRowLeading + style::kBodyInset; }
// The inset is taken on both sides; a card narrower than twice the inset gets 0, never a negative
// width.
int bodyWidth(int width) { return std::max(0, width - 2 * bodyLeading()); }
// The body starts below the top row, kBodyTop under it, on every card.
int bodyTop() { return style::kTopRowTop + style::kTopRowHeight + style::kBodyTop; }
/// The counters' row: its designed height, or a line of the counters' font when taller.
int counterHeight() { return std::max(style::kCounterHeight, labelLineHeight(style::kCounterFont)); }

} // namespace

// Every child widget is created here once and then reused for each post the cell shows.
// m_likeImageName starts as "heart" so that it matches the icon the like button was built with.
SocialWallListCell::SocialWallListCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("socialWallCell"));
    m_profileImage = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), style::kAvatarRadius, this);
    m_profileImage->setObjectName(QStringLiteral("wallProfileImage"));
    m_profileImage->setCursor(Qt::PointingHandCursor);
    m_userName = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                         style::kNameFont, this);
    m_userName->setObjectName(QStringLiteral("wallUserNameLabel"));
    m_userName->setWordWrap(false);
    m_date = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(), style::kDateFont,
                                 style::kDateAlpha, this);
    m_date->setObjectName(QStringLiteral("wallDateLabel"));
    m_date->setWordWrap(false);
    m_body = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, QStringLiteral("DINNextLTArabic-Regular"),
                                 QRect(), style::kBodyFont, 1, this);
    m_body->setObjectName(QStringLiteral("wallBodyLabel"));
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_media = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), style::kMediaRadius, this);
    m_media->setObjectName(QStringLiteral("wallMediaView"));
    m_media->setCursor(Qt::PointingHandCursor);
    m_play = iconButton(QStringLiteral("play"), "wallPlayButton", this);
    m_menu = iconButton(QStringLiteral("more"), "wallMenuButton", this);
    m_like = iconButton(QStringLiteral("heart"), "wallLikeButton", this);
    m_likeImageName = QStringLiteral("heart");
    m_likeLabel = counterLabel("wallLikeLabel", this);
    m_comment = iconButton(QStringLiteral("comment"), "wallCommentButton", this);
    m_commentLabel = counterLabel("wallCommentLabel", this);

    // The connections use the cell as their context, so they end when the cell is destroyed.
    connect(m_play, &QAbstractButton::clicked, this, [this] { handlePlayVideo(); });
    connect(m_comment, &QAbstractButton::clicked, this, [this] { handleComment(); });
    connect(m_like, &QAbstractButton::clicked, this, [this] { handleLike(); });
    connect(m_menu, &QAbstractButton::clicked, this, [this] { handleMenuButton(); });
    // Labels and image views are not buttons, so their taps come through ui::onTap. The comments
    // label and the comment icon reach the same handler, and so do the likes label and the heart.
    ui::onTap(m_commentLabel, [this] { handleComment(); });
    ui::onTap(m_likeLabel, [this] { handleLike(); });
    ui::onTap(m_media, [this] { handleTapImageView(); });
    ui::onTap(m_profileImage, [this] { handleTapProfileImage(); });
}

void SocialWallListCell::setDidReceivedSocialWallViewModel(SocialWallViewModelPtr viewModel)
{
    // A null post leaves the card exactly as it was, still showing the previous post.
    if (!viewModel)
        return;
    m_viewModel = std::move(viewModel);
    const SocialWallViewModel &post = *m_viewModel;
    auto &images = ui::RemoteImageLoader::shared();
    // An avatar address that fails strict parsing is passed on as an empty QUrl, never as the bad
    // address.
    const QUrl avatar(post.userImage(), QUrl::StrictMode);
    images.setImage(m_profileImage, avatar.isValid() ? avatar : QUrl());
    m_userName->setText(post.userName());
    m_date->setText(post.dateText());
    m_body->setText(post.postBody());
    // A video's address is no picture: its card shows the background with the play button.
    const QUrl media(post.postContent(), QUrl::StrictMode);
    images.setImage(m_media, post.isVideo() || !media.isValid() ? QUrl() : media);
    // The likes counter uses the number the view model gives; the comments counter uses the
    // model's ready-made text.
    m_likeLabel->setText(QString::number(post.numberOfLikes()) + QStringLiteral(" Likes"));
    m_commentLabel->setText(post.numberOfCommentsText() + QStringLiteral(" Comments"));
    // When logged out, the menu is hidden and the like icon is not touched, so it keeps whatever
    // setLikeImage last set on this cell.
    const bool loggedIn = UserManager::shared().isLoggedIn();
    m_menu->setHidden(!loggedIn);
    m_play->setVisible(post.isVideo());
    m_media->setBackgroundColor(appColor(post.isVideo() ? AppColor::primaryLighter : AppColor::clear));
    if (loggedIn)
        setLikeImage(post.isLiked() ? QStringLiteral("fillHeart") : QStringLiteral("heart"));
    // Layout must come after the texts are set, because it measures the body text and the counter
    // labels' widths.
    layoutCard();
}

void SocialWallListCell::setLikeImage(const QString &name)
{
    // The name is stored so that likeImageName reports the icon actually shown.
    m_likeImageName = name;
    m_like->setIcon(ui::namedIcon(name));
    m_like->update();
}

// Mirrors layoutCard's vertical steps so that a row's height matches where the card places its
// widgets.
int SocialWallListCell::heightFor(const SocialWallViewModel &viewModel, int width)
{
    // A throwaway label built like m_body yields the same body font without needing a cell.
    LumoDoruduLabel probe(AppColor::white, QString(), Qt::AlignLeading, QStringLiteral("DINNextLTArabic-Regular"), QRect(),
                          style::kBodyFont, 1);
    const int body = textHeight(probe.font(), viewModel.postBody(), bodyWidth(width));
    // Body text adds its height plus kBodySpacing; with no text both drop out. For example, a
    // two-line body adds those two lines and one kBodySpacing, while an empty body adds nothing,
    // so the media sits directly at bodyTop. The bottom part is whichever is taller: kBodyBottom
    // or the counter row with its top gap.
    return bodyTop() + body + (body > 0 ? style::kBodySpacing : 0) + style::kMediaHeight
        + std::max(style::kBodyBottom, style::kCounterTop + counterHeight());
}

// Like each handler below, this does nothing when the delegate is gone or no post is set, for
// instance between prepareForReuse and the next post.
void SocialWallListCell::handlePlayVideo()
{
    if (SocialWallListViewDelegate *target = delegate.get(); target && m_viewModel)
        target->didTapPlayVideo(m_viewModel);
}

void SocialWallListCell::handleComment()
{
    if (SocialWallListViewDelegate *target = delegate.get(); target && m_viewModel)
        target->didTapComment(m_viewModel);
}

void SocialWallListCell::handleLike()
{
    if (SocialWallListViewDelegate *target = delegate.get(); target && m_viewModel)
        target->didTapLike(m_viewModel);
}

void SocialWallListCell::handleTapImageView()
{
    if (SocialWallListViewDelegate *target = delegate.get(); target && m_viewModel)
        target->didTapImage(m_viewModel);
}

void SocialWallListCell::handleMenuButton()
{
    // The menu button itself goes along as the anchor for the action menu.
    if (SocialWallListViewDelegate *target = delegate.get(); target && m_viewModel)
        target->didTapMenu(m_viewModel, m_menu);
}

void SocialWallListCell::handleTapProfileImage()
{
    // Only the author's id leaves the card; the profile delegate never sees the post.
    if (ProfileImageDelegate *target = profileImageDelegate.get(); target && m_viewModel)
        target->didTapProfileImage(m_viewModel->userId());
}

void SocialWallListCell::prepareForReuse()
{
    // The pending loads are cancelled before the images are cleared, so a late answer for the old
    // post cannot land on the reused card.
    ui::TableViewCell::prepareForReuse();
    ui::RemoteImageLoader::shared().cancel(m_profileImage);
    ui::RemoteImageLoader::shared().cancel(m_media);
    m_profileImage->setImage(QImage());
    m_media->setImage(QImage());
    // The delegates and the post are dropped, so taps made before the next post arrives do
    // nothing.
    profileImageDelegate = {};
    delegate = {};
    m_viewModel.reset();
}

void SocialWallListCell::resizeEvent(QResizeEvent *event)
{
    // Every position depends on the card's width, so each resize lays the card out again.
    ui::TableViewCell::resizeEvent(event);
    layoutCard();
}

void SocialWallListCell::layoutCard()
{
    // Rects are built from the leading edge and mapped through visualRect, so a right-to-left
    // layout mirrors them. Negative sizes are clamped to 0 when the card is too narrow.
    auto place = [this](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(visualRect(this, QRect(x, y, std::max(0, width), std::max(0, height))));
    };
    // Texts start where the reading direction starts, whatever script they are written in.
    const Qt::Alignment natural = ui::readingStart(layoutDirection());
    m_userName->setAlignment(natural | Qt::AlignVCenter);
    m_date->setAlignment(natural | Qt::AlignVCenter);
    m_body->setAlignment(natural | Qt::AlignTop);

    // Top row: picture, name above age, menu button at the far end.
    const int rowLeading = style::kTopRowLeading + style::kTopRowMargin;
    // All x values from here on are measured from the leading edge, in logical coordinates.
    const int rowTrailing = width() - style::kTopRowLeading - style::kTopRowMargin;
    place(m_profileImage, rowLeading, style::kTopRowTop, style::kAvatarWidth, style::kTopRowHeight);
    // The menu sits at the trailing end of the top row, centred vertically in it.
    const int menuX = rowTrailing - style::kMenuButtonSize;
    place(m_menu, menuX, style::kTopRowTop + (style::kTopRowHeight - style::kMenuButtonSize) / 2, style::kMenuButtonSize,
          style::kMenuButtonSize);
    // Name and date take the width between the avatar and the menu button, less one spacing on
    // each side.
    const int textX = rowLeading + style::kAvatarWidth + style::kTopRowSpacing;
    const int textWidth = menuX - style::kTopRowSpacing - textX;
    const int nameHeight = m_userName->sizeHint().height();
    const int dateHeight = m_date->sizeHint().height();
    // Name, gap and date are centred as one block in the top row. For example, with a row 50 high,
    // a name 20 high, a gap of 4 and a date 16 high, the block is 40 high and starts (50 - 40) / 2
    // = 5 below the row's top.
    const int textTop = style::kTopRowTop + (style::kTopRowHeight - nameHeight - style::kNameDateSpacing - dateHeight) / 2;
    place(m_userName, textX, textTop, textWidth, nameHeight);
    place(m_date, textX, textTop + nameHeight + style::kNameDateSpacing, textWidth, dateHeight);

    // Body: the text above the media, which keeps its full height on every post.
    const int x = bodyLeading();
    const int w = bodyWidth(width());
    // Measured with the label's own font and the same width that heightFor uses, so the two
    // heights agree.
    const int bodyHeight = textHeight(m_body->font(), m_body->text(), w);
    place(m_body, x, bodyTop(), w, bodyHeight);
    // An empty body is hidden so that its zero-height label takes no place.
    m_body->setVisible(bodyHeight > 0);
    // Without body text, the media moves up to bodyTop and the kBodySpacing is dropped, as in
    // heightFor.
    const int mediaTop = bodyTop() + bodyHeight + (bodyHeight > 0 ? style::kBodySpacing : 0);
    place(m_media, x, mediaTop, w, style::kMediaHeight);
    // The play button is centred on the media area; it is shown only for video posts.
    place(m_play, x + (w - style::kPlayButtonSize) / 2, mediaTop + (style::kMediaHeight - style::kPlayButtonSize) / 2,
          style::kPlayButtonSize, style::kPlayButtonSize);
    // Raising it keeps the button above the media view whatever the stacking order of the two
    // siblings.
    m_play->raise();

    // Counters at the bottom trailing corner: heart, likes, comment icon, comments.
    const int counterY = mediaTop + style::kMediaHeight + style::kCounterTop;
    const int counterRow = counterHeight();
    // Icons are centred vertically in the counter row, which can be taller than an icon.
    const int iconY = counterY + (counterRow - style::kCounterIconSize) / 2;
    const int commentWidth = m_commentLabel->sizeHint().width();
    const int likeWidth = m_likeLabel->sizeHint().width();
    // `end` walks from the trailing edge toward the leading edge, and each step takes off the
    // width just placed plus kCounterSpacing. For example, with end 300, a comments label 80 wide
    // and a spacing of 6, the label spans 220 to 300 and end becomes 214, so the comment icon ends
    // at 214.
    int end = width() - style::kTopRowLeading;
    place(m_commentLabel, end - commentWidth, counterY, commentWidth, counterRow);
    end -= commentWidth + style::kCounterSpacing;
    place(m_comment, end - style::kCounterIconSize, iconY, style::kCounterIconSize, style::kCounterIconSize);
    end -= style::kCounterIconSize + style::kCounterSpacing;
    place(m_likeLabel, end - likeWidth, counterY, likeWidth, counterRow);
    end -= likeWidth + style::kCounterSpacing;
    place(m_like, end - style::kCounterIconSize, iconY, style::kCounterIconSize, style::kCounterIconSize);
}

void SocialWallListCell::paintEvent(QPaintEvent *)
{
    // Only the rounded card path is filled, so whatever lies behind the cell shows at the corners.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), style::kCardRadius, style::kCardRadius);
    painter.fillPath(card, appColor(AppColor::primaryLighter));
}

// One post per section: the section picks the post and the row index is not used.
ui::TableViewCell *SocialWallListDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    ui::TableViewCell *cell = table->dequeueReusableCell(QString::fromLatin1(cellid::SOCIAL_WALL_LIST_CELL), path);
    auto *card = qobject_cast<SocialWallListCell *>(cell);
    // A cell of another type, or a section outside the list, is returned as dequeued, with no post
    // set.
    if (!card || path.section < 0 || path.section >= int(arrayOfSocialWallData.size()))
        return cell;
    // The delegates are copied before the post is set, so the card is wired up by the time it
    // shows the post.
    card->profileImageDelegate = profileImageDelegate;
    card->delegate = delegate;
    card->setDidReceivedSocialWallViewModel(arrayOfSocialWallData[size_t(path.section)]);
    return card;
}

int SocialWallListDataSource::heightForRow(ui::TableView *table, const ui::IndexPath &path)
{
    // A section outside the list gets -1 instead of a measured height.
    if (path.section < 0 || path.section >= int(arrayOfSocialWallData.size()))
        return -1;
    // The height is measured against the table's viewport width, the width the card is laid out
    // in.
    return SocialWallListCell::heightFor(*arrayOfSocialWallData[size_t(path.section)], table->viewport()->width());
}

// Every section gets the same gap above its card.
int SocialWallListDataSource::heightForHeader(ui::TableView *, int) { return style::kSectionGap; }

QWidget *SocialWallListDataSource::viewForHeader(ui::TableView *, int)
{
    // A fresh widget is made for each header, filled with the screen's background colour so that
    // the gap reads as space between cards.
    auto *gap = new QWidget;
    gap->resize(200, style::kSectionGap);
    gap->setAutoFillBackground(true);
    QPalette palette = gap->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::background));
    gap->setPalette(palette);
    return gap;
}

} // namespace lumo
