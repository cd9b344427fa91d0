#pragma once

#include "platform/ui/components/Animator.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;

namespace lumo::ui {

class BannerQueue;

/// A notification banner with a title and a subtitle, sliding in at the top or bottom of a
/// window and leaving by itself after `duration` seconds or when tapped.
class NotificationBanner : public QWidget {
    Q_OBJECT

public:
    enum class Style { Success, Warning, Danger, Info };
    enum class Position { Top, Bottom };
    enum class QueuePosition { Front, Back };
    enum class Haptic { None, Light, Medium, Heavy };

    NotificationBanner(const QString &title, const QString &subtitle, Style style = Style::Info);

    QString title() const;
    QString subtitle() const;
    Style style() const { return m_style; }

    int bannerHeight() const { return m_height; }
    void setBannerHeight(int height) { m_height = height; }
    /// Seconds shown before leaving by itself; zero or less keeps it until tapped or dismissed.
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    /// Kept for callers that set it; there is no haptic engine on the desktop.
    Haptic haptic() const { return m_haptic; }
    void setHaptic(Haptic haptic) { m_haptic = haptic; }
    /// Margins the caller asks for; the banner keeps its own padding inside its fixed height.
    QMargins layoutMargins() const { return m_margins; }
    void setLayoutMargins(QMargins margins) { m_margins = margins; }

    /// Queues the banner on `queue` (the default queue when null) to show over the window of
    /// `host`; Front puts it before every banner still waiting. The queue owns it from then on.
    void show(QWidget *host, Position position = Position::Top, QueuePosition queuePosition = QueuePosition::Back,
        BannerQueue *queue = nullptr);
    void dismiss();
    bool isDisplaying() const { return m_displaying; }

    static constexpr double kSlideDuration = 0.3;

    /// The background colour of a style.
    static QColor color(Style style);

signals:
    void didAppear();
    void didDisappear();
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class BannerQueue;
    void present();
    void place(double progress);

    Style m_style;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    int m_height = 64;
    double m_duration = 5.0;
    Haptic m_haptic = Haptic::None;
    QMargins m_margins;
    Position m_position = Position::Top;
    QPointer<QWidget> m_window;
    QPointer<BannerQueue> m_queue;
    bool m_displaying = false;
    bool m_leaving = false;
    Animator m_animator{this};
};

/// Shows banners one after another.
class BannerQueue : public QObject {
    Q_OBJECT

public:
    explicit BannerQueue(QObject *parent = nullptr) : QObject(parent) {}
    static BannerQueue &defaultQueue();

    /// Banners waiting, the one on screen not included.
    int waitingCount() const { return m_waiting.size(); }
    NotificationBanner *current() const { return m_current; }
    /// Drops every banner, the one on screen included.
    void removeAll();

private:
    friend class NotificationBanner;
    void enqueue(NotificationBanner *banner, NotificationBanner::QueuePosition position);
    void finished(NotificationBanner *banner);
    void showNext();

    QList<QPointer<NotificationBanner>> m_waiting;
    QPointer<NotificationBanner> m_current;
};

} // namespace lumo::ui
