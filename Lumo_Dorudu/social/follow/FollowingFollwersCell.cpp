/*
 * A table row that shows one user of a follow list: a profile picture, a name and a follow button
 * that configure hides. setDidReceivedData stores the row's data, and configure fills the row from
 * the user that shownUser returns for the cell's type; it changes nothing until both the data and
 * the type are set. A tap on the picture asks the delegate to open that user's profile, a click on
 * the follow button hands the whole data to the delegate, and layoutParts places the parts again
 * after each configure, resize and layout direction change.
 */
#include "social/follow/FollowingFollwersCell.h"

#include "core/network/ConsoleLog.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/follow/FollowStyle.h"

#include <QtCore/QEvent>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace st = followstyle;

FollowingFollwersCell::FollowingFollwersCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("FollowingFollwersCell"));
    m_profileImageView = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(),
                                                 byIdiom(st::kImageRadiusPhone, st::kImageRadiusTablet), contentView());
    m_profileImageView->setObjectName(QStringLiteral("followProfileImageView"));
    m_profileImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    // Only the picture takes taps; the name label has no handler.
    ui::onTap(m_profileImageView, [this] { handleTapGesture(); });
    m_userNameLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Username"), Qt::AlignLeading,
                                              std::nullopt, QRect(), byIdiom(st::kNameFontPhone, st::kNameFontTablet),
                                              contentView());
    m_userNameLabel->setObjectName(QStringLiteral("followUserNameLabel"));
    // The name stays on one line within its fixed width instead of wrapping into the row's fixed
    // height.
    m_userNameLabel->setWordWrap(false);
    m_followButton = new LumoDoruduButton(QStringLiteral("Follow"), AppColor::white, AppColor::clear, true, false, false,
                                          QRect(), byIdiom(st::kNameFontPhone, st::kNameFontTablet), st::kFollowRadius,
                                          st::kFollowInset, contentView());
    m_followButton->setObjectName(QStringLiteral("followButton"));
    m_followButton->setBackgroundColor(st::kFollowBlue);
    connect(m_followButton, &QAbstractButton::clicked, this, &FollowingFollwersCell::handleTapFollow);
    // Placed at once, so the parts have geometry before the first resize arrives.
    layoutParts();
}

void FollowingFollwersCell::setDidReceivedData(const MyFollowingsFollowers::MyFollowingData &data)
{
    m_data = data;
    configure();
}

void FollowingFollwersCell::configure()
{
    // Both the data and the type are needed; without either the row keeps what it showed, which
    // after prepareForReuse is a blank picture and an empty name.
    if (!m_data || !type)
        return;
    // Following happens on the profile screen; the list only shows who is who.
    m_followButton->hide();
    // When there is no user, both the picture address and the name are empty.
    const std::optional<MyFollowingsFollowers::MyFollowingData::Follwing> &user = m_data->shownUser(*type);
    const QString picture = user ? user->profileimg.value_or(QString()) : QString();
    ui::RemoteImageLoader::shared().setImage(m_profileImageView, QUrl(picture));
    m_userNameLabel->setText(user ? user->nicename.value_or(QString()) : QString());
    // Placed again because the follow button is now hidden and the name takes its space.
    layoutParts();
}

void FollowingFollwersCell::handleTapGesture()
{
    FollowingFollowersDelegate *d = delegate.get();
    if (!type || !d)
        return;
    const auto *user = m_data ? &m_data->shownUser(*type) : nullptr;
    // The delegate is called even without data or a user, or for a user with no id, and then the
    // id it gets is 0.
    d->openProfile(user && *user ? (*user)->id.value_or(0) : 0);
}

void FollowingFollwersCell::handleTapFollow()
{
    FollowingFollowersDelegate *d = delegate.get();
    if (!m_data || !d)
        return;
    // The data is logged as compact JSON before it is handed on.
    console::print(QString::fromUtf8(QJsonDocument(m_data->encode()).toJson(QJsonDocument::Compact))
                   + QStringLiteral(" received"));
    d->didTapFollow(*m_data);
}

void FollowingFollwersCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    // Without data, a follow click does nothing and a picture tap sends id 0 until new data
    // arrives.
    m_data.reset();
    m_profileImageView->setImage(QImage());
    m_userNameLabel->clear();
}

void FollowingFollwersCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutParts();
}

void FollowingFollwersCell::changeEvent(QEvent *event)
{
    ui::TableViewCell::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutParts();
}

void FollowingFollwersCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), st::kRowRadius, st::kRowRadius);
    // A rounded card in the theme's lighter primary color fills the whole row; the child widgets
    // draw everything else.
    painter.fillPath(card, themeColor(QStringLiteral("PrimaryColorLighter")));
}

void FollowingFollwersCell::layoutParts()
{
    const int image = byIdiom(st::kImageSizePhone, st::kImageSizeTablet);
    // Centred vertically: a 45-high phone row with a 30 image places it at (45 - 30) / 2 = 7.
    m_profileImageView->setGeometry(visualRect(this, QRect(st::kRowInset, (height() - image) / 2, image, image)));
    // On a phone: 12 + 30 + 12 = 54.
    const int nameLeft = st::kRowInset + image + st::kRowInset;
    const int followLeft = width() - st::kRowInset - st::kFollowWidth;
    // In a 375-wide row, followLeft is 375 - 12 - 100 = 263; with the button hidden the name runs
    // to 363, otherwise only to 251.
    const int nameRight = m_followButton->isHidden() ? width() - st::kRowInset : followLeft - st::kRowInset;
    m_userNameLabel->setGeometry(
        visualRect(this, QRect(nameLeft, (height() - st::kNameHeight) / 2, qMax(0, nameRight - nameLeft), st::kNameHeight)));
    m_followButton->setGeometry(
        visualRect(this, QRect(followLeft, (height() - st::kFollowHeight) / 2, st::kFollowWidth, st::kFollowHeight)));
}

} // namespace lumo
