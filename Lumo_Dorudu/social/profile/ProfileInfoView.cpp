#include "social/profile/ProfileInfoView.h"

#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/profile/ProfileStyle.h"
#include "social/profile/SocialProfileViewModel.h"

#include <QtCore/QEvent>
#include <QtCore/QUrl>

namespace lumo {

namespace st = profilestyle;

namespace {

LumoDoruduButton *makeHeadButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new LumoDoruduButton(title, AppColor::white, AppColor::clear, true, false, false, QRect(),
                                        byIdiom(st::kButtonFontPhone, st::kButtonFontTablet), st::kButtonRadius,
                                        st::kButtonInset, parent);
    button->setObjectName(name);
    button->setBackgroundColor(st::kButtonBlue);
    return button;
}

} // namespace

ProfileInfoView::ProfileInfoView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("profileInfoView"));
    m_profileImageView = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), st::kPictureRadius, this);
    m_profileImageView->setObjectName(QStringLiteral("profileImageView"));
    m_profileImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_userNameInfoLabel = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignCenter, std::nullopt, QRect(),
                                                  byIdiom(st::kNameFontPhone, st::kNameFontTablet), this);
    m_userNameInfoLabel->setObjectName(QStringLiteral("userNameInfoLabel"));
    m_userNameInfoLabel->setWordWrap(false);
    m_followMeButton = makeHeadButton(QStringLiteral("Follow me!"), QStringLiteral("followMeButton"), this);
    m_messageButton = makeHeadButton(QStringLiteral("Message"), QStringLiteral("messageButton"), this);
    hide();
    layoutParts();
}

void ProfileInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void ProfileInfoView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutParts();
}

void ProfileInfoView::layoutParts()
{
    // The picture above the name, centred; the button row right under the name. The follow
    // button comes first in reading order, so it sits on the trailing side in right-to-left.
    const int stackWidth = byIdiom(st::kPictureStackWidthPhone, st::kPictureStackWidthTablet);
    const int stackTop = (height() - st::kPictureStackHeight) / 2;
    const int left = (width() - stackWidth) / 2;
    const int pictureHeight = st::kPictureStackHeight - st::kNameHeight - st::kPictureNameSpacing;
    m_profileImageView->setGeometry(left, stackTop, stackWidth, pictureHeight);
    const int nameTop = stackTop + pictureHeight + st::kPictureNameSpacing;
    // The picture keeps its size; a name taller than its row pushes the buttons down instead.
    const int nameHeight = atLeastOneLine(m_userNameInfoLabel, st::kNameHeight);
    m_userNameInfoLabel->setGeometry(0, nameTop, width(), nameHeight);

    const int rowTop = nameTop + nameHeight + st::kButtonRowTop;
    const int buttonTop = rowTop + (st::kButtonRowHeight - st::kButtonHeight) / 2;
    // A title longer than the usual width (a larger font, a translation) widens its button.
    QList<QPair<QWidget *, int>> row;
    int rowWidth = -st::kButtonSpacing;
    for (QWidget *button : {static_cast<QWidget *>(m_followMeButton), static_cast<QWidget *>(m_messageButton)}) {
        if (button->isHidden())
            continue;
        const int w = qMax(st::kButtonWidth, button->sizeHint().width());
        row.append({button, w});
        rowWidth += w + st::kButtonSpacing;
    }
    int x = (width() - rowWidth) / 2;
    for (const auto &[button, w] : row) {
        button->setGeometry(visualRect(this, QRect(x, buttonTop, w, st::kButtonHeight)));
        x += w + st::kButtonSpacing;
    }
}

void ProfileInfoView::setFollowTitle(const QString &title)
{
    m_followMeButton->setText(title);
    layoutParts();
}

void ProfileInfoView::configure()
{
    if (!didReceivedSocialProfileVM)
        return;
    const SocialProfileViewModelType &vm = *didReceivedSocialProfileVM;
    const std::optional<Profile> &profile = vm.socialProfile();
    const QString picture = profile ? profile->user_img.value_or(QString()) : QString();
    ui::RemoteImageLoader::shared().setImage(m_profileImageView, QUrl(picture));
    m_userNameInfoLabel->setText(profile ? profile->nicename.value_or(QString()) : QString());
    m_followMeButton->setHidden(vm.isOwnProfile());
    setFollowTitle(profile && profile->followed() ? QStringLiteral("UnFollow") : QStringLiteral("Follow me"));
    m_messageButton->setText(vm.isOwnProfile() ? QStringLiteral("My messages") : QStringLiteral("Send message"));
    layoutParts();
}

} // namespace lumo
