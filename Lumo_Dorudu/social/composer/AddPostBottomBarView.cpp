/*
 * Builds the composer's bottom bar: a rounded container holding a media box with an icon button on
 * the leading side and a Post button on the trailing side. The two slots pass taps to the
 * delegate, if one is set. setButtonsEnabled switches both buttons together and dims them through
 * an opacity effect. resizeEvent places every part from fixed insets and mirrors positions for
 * right-to-left layouts through visualRect.
 */
#include "social/composer/AddPostBottomBarView.h"

#include "platform/l10n/Localization.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"
#include "shell/helpers/Anchor.h"
#include "social/composer/ComposerStyle.h"

#include <QtWidgets/QGraphicsOpacityEffect>

namespace lumo {
namespace st = composer_style;

namespace {

void setAlpha(QWidget *widget, double alpha)
{
    // Reuses the widget's opacity effect if it has one. Otherwise it installs a new one owned by
    // the widget, and setGraphicsEffect deletes any other effect already set.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
    // At full opacity the effect is turned off, so an enabled button paints without it.
    effect->setEnabled(alpha < 1.0);
}

} // namespace

AddPostBottomBarView::AddPostBottomBarView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("addPostBottomBarView"));
    setGeometry(frame);
    containerView = new LumoDoruduView(AppColor::primaryLighter, false, QRect(), st::kBarRadius, 1.0, this);
    // The media box is a child of the container, and the icon button sits inside the box. The Post
    // button sits directly in the container.
    containerImageView = new LumoDoruduView(AppColor::primary, false, QRect(), st::kBarRadius, 1.0, containerView);
    addImagePost = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("addPost"), true, false,
                                                QRect(), 0, containerImageView);
    addImagePost->setObjectName(QStringLiteral("addImagePost"));
    addImagePost->setAccessibleName(Localization::shared().text("Add a photo or a video"));
    addPostButton = new LumoDoruduButton(Localization::shared().text("Post"), AppColor::white, AppColor::orange, true,
                                         false, true, QRect(), byIdiom(st::kPostButtonSizePhone, st::kPostButtonSizeTablet),
                                         st::kPostButtonRadius, 4, containerView);
    addPostButton->setObjectName(QStringLiteral("addPostButton"));
    connect(addImagePost, &QAbstractButton::clicked, this, &AddPostBottomBarView::handleSelectImage);
    connect(addPostButton, &QAbstractButton::clicked, this, &AddPostBottomBarView::handleAddPost);
}

void AddPostBottomBarView::setButtonsEnabled(bool enabled)
{
    // The casts give the initializer list one element type. Both buttons always change together.
    for (QWidget *button : {static_cast<QWidget *>(addImagePost), static_cast<QWidget *>(addPostButton)}) {
        button->setEnabled(enabled);
        setAlpha(button, enabled ? 1.0 : st::kBusyAlpha);
    }
}

void AddPostBottomBarView::handleSelectImage()
{
    // With no delegate, the tap is dropped.
    if (delegate)
        delegate->didTapSelectImage();
}

void AddPostBottomBarView::handleAddPost()
{
    if (delegate)
        delegate->didTapPost();
}

void AddPostBottomBarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The container fills the bar less the same inset on each side.
    const QRect box = rect().adjusted(st::kBarInsetX, st::kBarInsetY, -st::kBarInsetX, -st::kBarInsetY);
    containerView->setGeometry(box);
    // The same box in the container's own coordinates, where child frames are computed.
    const QRect inside(0, 0, box.width(), box.height());
    // A media box of fixed width at the leading side, inset from top and bottom; visualRect
    // mirrors it for right-to-left layouts.
    containerImageView->setGeometry(visualRect(containerView, QRect(st::kMediaBoxLeading, st::kMediaBoxInsetY,
                                                                    st::kMediaBoxWidth,
                                                                    inside.height() - 2 * st::kMediaBoxInsetY)));
    // The icon button fills the media box less an equal inset on every side.
    addImagePost->setGeometry(containerImageView->rect().adjusted(st::kMediaIconInset, st::kMediaIconInset,
                                                                  -st::kMediaIconInset, -st::kMediaIconInset));
    // The Post button sits at the trailing inset and is centred vertically. Example: a 60 px tall
    // container with a 40 px button gives y = (60 - 40) / 2 = 10.
    const QRect post(inside.width() - st::kPostButtonTrailing - st::kPostButtonWidth,
                     (inside.height() - st::kPostButtonHeight) / 2, st::kPostButtonWidth, st::kPostButtonHeight);
    addPostButton->setGeometry(visualRect(containerView, post));
}

} // namespace lumo
