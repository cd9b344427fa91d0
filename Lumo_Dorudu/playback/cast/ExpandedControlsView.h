#pragma once

#include "platform/cast/SessionManager.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace lumo::playback {

/// The controls of what plays on the receiver, over the player while casting: the title, the
/// receiver's name, play/pause, a seek bar that follows the receiver's position, and stop casting.
/// Closes itself when the session ends.
class ExpandedControlsView : public QWidget,
                             public cast::SessionManagerListener,
                             public cast::RemoteMediaClientListener {
    Q_OBJECT
public:
    ExpandedControlsView(cast::SessionManager *sessionManager, const QString &title, QWidget *parent);
    ~ExpandedControlsView() override;

    void open();
    /// Position and duration texts as shown ("1:05:09", "4:07").
    static QString timeText(double seconds);

    void sessionManagerWillEndSession(cast::SessionManager *, cast::CastSession *) override;
    void remoteMediaClientDidUpdateMediaStatus(cast::RemoteMediaClient *, const cast::MediaStatus &) override;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    cast::RemoteMediaClient *client() const;
    void refresh();
    void close();

    QPointer<cast::SessionManager> m_sessionManager;
    QPointer<cast::RemoteMediaClient> m_client;
    QWidget *m_panel;
    QLabel *m_title;
    QLabel *m_device;
    QPushButton *m_playPause;
    QSlider *m_seek;
    QLabel *m_position;
    QLabel *m_duration;
    QTimer m_refresh;
    bool m_dragging = false;
};

} // namespace lumo::playback
