/*
 * Draws the profile's counters row as a rounded card split into three equal columns for posts,
 * followers and followings. Each column is a rich-text label built by counterText, a bold number
 * over the localised title, and configure rewrites all three from the shared view model. Taps on
 * the followers and followings labels are passed to the weak delegate. layoutParts places the
 * columns and rebuilds the separators on every resize or layout direction change. The row starts
 * hidden and is not shown here.
 */
#include "social/profile/SocialProfileView.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/core/Interaction.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "social/profile/ProfileStyle.h"
#include "social/profile/SocialProfileViewModel.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace lumo {

namespace st = profilestyle;

SocialProfileView::SocialProfileView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("socialProfileView"));
    auto makeCounter = [this](const char *titleKey, const QString &name) {
        // Every counter reads 0 until configure runs.
        auto *label = new LumoDoruduBoldLabel(AppColor::white, counterText(0, titleKey), Qt::AlignCenter, std::nullopt,
                                              QRect(), st::kCounterTitleFont, this);
        label->setObjectName(name);
        // Rich text lets the number and the title take different sizes inside one label.
        label->setTextFormat(Qt::RichText);
        return label;
    };
    m_postsLabel = makeCounter("Posts", QStringLiteral("postsLabel"));
    m_followersLabel = makeCounter("Followers", QStringLiteral("followersLabel"));
    m_followingsLabel = makeCounter("Followings", QStringLiteral("followingsLabel"));
    m_followersLabel->setCursor(Qt::PointingHandCursor);
    m_followingsLabel->setCursor(Qt::PointingHandCursor);
    ui::onTap(m_followersLabel, [this] { handleFollowersTapped(); });
    ui::onTap(m_followingsLabel, [this] { handleFollowingsTapped(); });
    hide();
    layoutParts();
}

QString SocialProfileView::counterText(qint64 number, const char *titleKey)
{
    // The title's face is named in the markup from the bold font, while the number relies on
    // font-weight bold alone.
    const QString titleFace = fontNameFor(QString::fromLatin1(fonts::kBold));
    return QStringLiteral("<div style=\"font-weight:bold; font-size:%1pt\">%2</div>"
                          "<div style=\"font-family:'%3'; font-size:%4pt\">%5</div>")
        .arg(qtPointSize(st::kCounterNumberFont))
        .arg(number)
        .arg(titleFace)
        .arg(qtPointSize(st::kCounterTitleFont))
        .arg(Localization::shared().text(titleKey).toHtmlEscaped());
}

void SocialProfileView::configure()
{
    if (!socialProfileViewModelType)
        return;
    const SocialProfileViewModelType &vm = *socialProfileViewModelType;
    const std::optional<Profile> &profile = vm.socialProfile();
    // The service's count of all the user's posts; only a reply without one falls back to
    // the posts loaded so far.
    const qint64 loaded = qint64(vm.arrayOfPosts().size());
    // Negative service counts show as 0; e.g. posts_count -3 shows 0, while no posts_count with 12
    // posts loaded shows 12.
    const qint64 posts = profile && profile->posts_count ? std::max(*profile->posts_count, qint64(0)) : loaded;
    m_postsLabel->setText(counterText(posts, "Posts"));
    // A missing profile or a missing count shows 0.
    m_followersLabel->setText(counterText(profile ? profile->followers_count.value_or(0) : 0, "Followers"));
    m_followingsLabel->setText(counterText(profile ? profile->following_count.value_or(0) : 0, "Followings"));
}

void SocialProfileView::handleFollowersTapped()
{
    if (SocialDelegate *d = delegate.get())
        d->didTapFollowers();
}

void SocialProfileView::handleFollowingsTapped()
{
    if (SocialDelegate *d = delegate.get())
        d->didTapFollowings();
}

void SocialProfileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SocialProfileView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutParts();
}

void SocialProfileView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The card fills the whole widget with rounded corners, and the labels are drawn over it.
    card.addRoundedRect(QRectF(rect()), st::kCountersRadius, st::kCountersRadius);
    painter.fillPath(card, themeColor(QStringLiteral("PrimaryColorLighter")));
}

void SocialProfileView::layoutParts()
{
    // Three equal columns in reading order: posts, followers, followings.
    const int column = width() / 3;
    int x = 0;
    for (QWidget *label : {static_cast<QWidget *>(m_postsLabel), static_cast<QWidget *>(m_followersLabel),
                           static_cast<QWidget *>(m_followingsLabel)}) {
        // The last column takes the remainder, so the three always fill the width; e.g. width 100
        // gives columns of 33, 33 and 34.
        const int w = label == m_followingsLabel ? width() - x : column;
        label->setGeometry(visualRect(this, QRect(x, 0, w, height())));
        x += column;
    }
    // The separators are drawn for the labels' current size and language: made again each time.
    for (QWidget *label : {static_cast<QWidget *>(m_postsLabel), static_cast<QWidget *>(m_followersLabel)}) {
        // Only direct children named trailingSeparator are deleted before one is added again. The
        // followings label, last in the row, gets no separator.
        qDeleteAll(label->findChildren<QWidget *>(QStringLiteral("trailingSeparator"), Qt::FindDirectChildrenOnly));
        addTrailingSeparator(label);
    }
}

} // namespace lumo
