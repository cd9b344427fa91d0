#include "shell/notifications/NotificationTableViewCell.h"

#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/lists/ListScrollView.h"
#include "shell/helpers/TimeAgo.h"
#include "shell/notifications/NotificationStyle.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {

namespace style = notificationstyle;

NotificationTableViewCell::NotificationTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("notificationCell"));
    m_poster = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), style::kPosterRadius, this);
    m_title = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                      style::kTitleFont, this);
    m_title->setObjectName(QStringLiteral("notificationTitleLabel"));
    m_date = new LumoDoruduLabel(AppColor::lightGrey, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                 style::kDateFont, 1, this);
    m_body = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                 style::kBodyFont, 1, this);
    m_body->setObjectName(QStringLiteral("notificationBodyLabel"));
    m_body->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Applied to the label as made, while it is still empty: the texts filled in later keep the
    // label's plain spacing.
    setLineSpacing(m_body, style::kBodyLineSpacing);
    setDidReceivedNotificationViewModel(std::nullopt);
}

int NotificationTableViewCell::rowHeight()
{
    // The body's spacing counts in its first line too.
    const int lines = boldLabelLineHeight(style::kTitleFont) + labelLineHeight(style::kDateFont)
        + labelLineHeight(style::kBodyFont) + int(style::kBodyLineSpacing);
    const int gaps = style::kPosterVertical + style::kTitleTop + style::kDateTop + style::kBodyTop + style::kBodyBottom;
    return qMax(style::kRowHeight, lines + gaps);
}

void NotificationTableViewCell::setDidReceivedNotificationViewModel(std::optional<NotificationViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    const QDateTime now = QDateTime::currentDateTime();
    const NotificationViewModel shown = m_viewModel.value_or(NotificationViewModel{});
    m_title->setText(shown.title());
    m_date->setText(timeAgoDisplay(shown.createdDate(now), now));
    m_body->setText(shown.body());
    ui::RemoteImageLoader::shared().setImage(m_poster, shown.posterUrl());
}

void NotificationTableViewCell::handleTappedNotification()
{
    if (!m_viewModel)
        return;
    if (NotificationDelegate *target = delegate.get())
        target->didSelectNotification(*m_viewModel);
}

void NotificationTableViewCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    delegate = {};
    setDidReceivedNotificationViewModel(std::nullopt);
}

void NotificationTableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !ui::ListScrollView::isDraggedAround(this))
        handleTappedNotification();
}

void NotificationTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutCard();
}

void NotificationTableViewCell::layoutCard()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto place = [&](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(rtl ? this->width() - x - width : x, y, width, height);
    };
    const int posterX = style::kPosterLeading;
    place(m_poster, posterX, style::kPosterVertical, style::kPosterWidth, height() - 2 * style::kPosterVertical);
    const int textX = posterX + style::kPosterWidth + style::kTextLeading;
    const int textWidth = qMax(0, width() - textX - style::kTextTrailing);
    const int titleY = style::kPosterVertical + style::kTitleTop;
    const int titleHeight = m_title->sizeHint().height();
    place(m_title, textX, titleY, textWidth, titleHeight);
    const int dateY = titleY + titleHeight + style::kDateTop;
    const int dateHeight = m_date->sizeHint().height();
    place(m_date, textX, dateY, textWidth, dateHeight);
    const int bodyY = dateY + dateHeight + style::kBodyTop;
    place(m_body, textX, bodyY, textWidth, qMax(0, height() - bodyY - style::kBodyBottom));
}

void NotificationTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), style::kCardRadius, style::kCardRadius);
    painter.fillPath(card, themeColor(QStringLiteral("PrimaryColorLighter")));
}

} // namespace lumo
