#include "platform/ui/components/NotificationBanner.h"

#include "platform/ui/components/ComponentStyle.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace lumo::ui {

NotificationBanner::NotificationBanner(const QString &title, const QString &subtitle, Style style)
    : m_style(style)
{
    setObjectName(QStringLiteral("notificationBanner"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#notificationBanner { background: %1; } QLabel { color: white; }")
                      .arg(color(style).name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(2);
    layout->addStretch();
    // A pushed message's title and body are the sender's words: shown as typed.
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setText(title);
    m_titleLabel->setObjectName(QStringLiteral("bannerTitle"));
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setWordWrap(true);
    m_subtitleLabel = new QLabel(this);
    m_subtitleLabel->setTextFormat(Qt::PlainText);
    m_subtitleLabel->setText(subtitle);
    m_subtitleLabel->setObjectName(QStringLiteral("bannerSubtitle"));
    m_subtitleLabel->setWordWrap(true);
    m_subtitleLabel->setVisible(!subtitle.isEmpty());
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_subtitleLabel);
    layout->addStretch();
    hide();
}

QString NotificationBanner::title() const { return m_titleLabel->text(); }
QString NotificationBanner::subtitle() const { return m_subtitleLabel->text(); }

QColor NotificationBanner::color(Style bannerStyle)
{
    switch (bannerStyle) {
    case Style::Success: return style::kBannerSuccess;
    case Style::Warning: return style::kBannerWarning;
    case Style::Danger: return style::kBannerDanger;
    case Style::Info: return style::kBannerInfo;
    }
    return Qt::gray;
}

void NotificationBanner::show(QWidget *host, Position position, QueuePosition queuePosition, BannerQueue *queue)
{
    if (!host) {
        deleteLater();
        return;
    }
    m_window = host->window();
    m_position = position;
    m_queue = queue ? queue : &BannerQueue::defaultQueue();
    m_queue->enqueue(this, queuePosition);
}

void NotificationBanner::present()
{
    if (!m_window) {
        // Its window closed while it waited.
        m_queue->finished(this);
        deleteLater();
        return;
    }
    setParent(m_window);
    m_displaying = true;
    place(0);
    raise();
    QWidget::show();
    m_animator.start(kSlideDuration, [this](double p) { place(p); }, [this] { emit didAppear(); });
    if (m_duration > 0) {
        runOnMainQueueAfter(m_duration + kSlideDuration, [this] { dismiss(); }, this);
    }
}

void NotificationBanner::place(double progress)
{
    if (!m_window)
        return;
    const int width = m_window->width();
    const int hidden = m_position == Position::Top ? -m_height : m_window->height();
    const int shown = m_position == Position::Top ? 0 : m_window->height() - m_height;
    setGeometry(0, static_cast<int>(hidden + (shown - hidden) * progress), width, m_height);
}

void NotificationBanner::dismiss()
{
    if (!m_displaying || m_leaving)
        return;
    m_leaving = true;
    m_animator.start(kSlideDuration, [this](double p) { place(1.0 - p); }, [this] {
        m_displaying = false;
        hide();
        emit didDisappear();
        if (m_queue)
            m_queue->finished(this);
        deleteLater();
    });
}

void NotificationBanner::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit tapped();
    dismiss();
}

BannerQueue &BannerQueue::defaultQueue()
{
    static BannerQueue *queue = new BannerQueue(QCoreApplication::instance());
    return *queue;
}

void BannerQueue::enqueue(NotificationBanner *banner, NotificationBanner::QueuePosition position)
{
    banner->setParent(nullptr);
    if (position == NotificationBanner::QueuePosition::Front)
        m_waiting.prepend(banner);
    else
        m_waiting.append(banner);
    if (!m_current)
        showNext();
}

void BannerQueue::finished(NotificationBanner *banner)
{
    if (banner != m_current)
        return;
    m_current = nullptr;
    showNext();
}

void BannerQueue::showNext()
{
    while (!m_waiting.isEmpty()) {
        NotificationBanner *next = m_waiting.takeFirst();
        if (!next)
            continue;
        m_current = next;
        next->present();
        return;
    }
}

void BannerQueue::removeAll()
{
    for (const auto &banner : std::as_const(m_waiting))
        if (banner)
            banner->deleteLater();
    m_waiting.clear();
    if (m_current) {
        m_current->deleteLater();
        m_current = nullptr;
    }
}

} // namespace lumo::ui
