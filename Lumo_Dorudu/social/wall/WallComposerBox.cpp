/*
 * Builds the rounded box at the top of the wall: the viewer's picture on the leading side, a
 * prompt in the middle and a "+" button on the trailing side, whose click is re-emitted as
 * addPostTapped. The picture is requested only for a logged-in viewer. Child geometry is set on
 * every resize and mirrored for right-to-left layouts through visualRect; the box itself is
 * painted as a filled rounded rectangle.
 */
#include "social/wall/WallComposerBox.h"

#include "core/user/UserManager.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace {
constexpr int kInset = 12;
constexpr int kVertical = 5;
constexpr int kPictureWidth = 50;
constexpr int kGap = 8;
constexpr double kRadius = 10;
constexpr double kPromptFont = 13;
constexpr double kButtonFont = 22;
} // namespace

WallComposerBox::WallComposerBox(QWidget *parent) : QWidget(parent)
{
    m_picture = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), 8, this);
    m_picture->setObjectName(QStringLiteral("composerBoxPicture"));
    m_prompt = new LumoDoruduLabel(AppColor::white, QStringLiteral("Hi Add on social what's on your mind"), Qt::AlignLeading,
                                   std::nullopt, QRect(), kPromptFont, 0.6, this);
    m_prompt->setObjectName(QStringLiteral("composerBoxPrompt"));
    m_prompt->setWordWrap(true);
    m_post = new LumoDoruduButton(QStringLiteral("+"), AppColor::white, AppColor::primary, true, false, false, QRect(),
                                  kButtonFont, kRadius, 4, this);
    m_post->setObjectName(QStringLiteral("addPostButton"));
    m_post->setCursor(Qt::PointingHandCursor);
    connect(m_post, &QAbstractButton::clicked, this, &WallComposerBox::addPostTapped);
    if (UserManager::shared().isLoggedIn()) {
        // An address that fails strict parsing is replaced by an empty QUrl before it reaches the
        // loader.
        const QUrl picture(UserManager::shared().userImageProfile(), QUrl::StrictMode);
        ui::RemoteImageLoader::shared().setImage(m_picture, picture.isValid() ? picture : QUrl());
    }
}

void WallComposerBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Children fill the height less the top and bottom insets: a 60-pixel box gives 50-pixel tall
    // picture, prompt and button.
    const int side = height() - 2 * kVertical;
    m_picture->setGeometry(visualRect(this, QRect(kInset, kVertical, kPictureWidth, side)));
    m_post->setGeometry(visualRect(this, QRect(width() - kInset - kPictureWidth, kVertical, kPictureWidth, side)));
    const int promptX = kInset + kPictureWidth + kGap;
    // The prompt leaves the same space on both sides: a 400-wide box gives promptX 70 and width
    // 260; qMax keeps the width at 0 when the box is narrower than 140.
    m_prompt->setGeometry(visualRect(this, QRect(promptX, kVertical, qMax(0, width() - 2 * promptX), side)));
    // AlignAbsolute makes Left and Right literal, so the side is picked here from the layout
    // direction.
    m_prompt->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                           | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

void WallComposerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Only a fill, no border, rounded with the same radius as the button.
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(box, appColor(AppColor::primaryLighter));
}

} // namespace lumo
