#pragma once

#include "platform/ui/core/ViewController.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <memory>

class QLabel;
class QPushButton;

namespace lumo {

class MediaPlayer;
class PlayerChrome;
class VideoWidget;
namespace ui {
class ImageView;
}

/// A post's photo over the whole window, scaled to fit, with Done. An address that gives no
/// picture leaves the viewer dark with a message.
class WallPhotoViewerController : public ui::ViewController {
    Q_OBJECT
public:
    /// `photos` are the addresses shown; the viewer starts at `index`.
    explicit WallPhotoViewerController(QList<QUrl> photos, int index = 0, QObject *parent = nullptr);

    const QList<QUrl> &photos() const { return m_photos; }
    int currentIndex() const { return m_index; }
    ui::ImageView *imageView() const { return m_image; }
    QLabel *messageLabel() const;

protected:
    QWidget *loadView() override;

private:
    QList<QUrl> m_photos;
    int m_index = 0;
    QPointer<ui::ImageView> m_image;
    QPointer<PlayerChrome> m_chrome;
};

/// A post's video over the whole window: the picture, play and pause, a seek bar, and Done.
/// It starts playing once it is on screen; a video that cannot be played shows a message.
class WallVideoPlayerController : public ui::ViewController {
    Q_OBJECT
public:
    explicit WallVideoPlayerController(QUrl address, QObject *parent = nullptr);
    ~WallVideoPlayerController() override;

    const QUrl &address() const { return m_address; }
    MediaPlayer *player() const { return m_player.get(); }
    QLabel *messageLabel() const;
    QPushButton *playPauseButton() const;

    /// Starts playback (the opener calls it when the presentation has finished).
    void play();

protected:
    QWidget *loadView() override;

private:
    void showMessage(const QString &text);

    QUrl m_address;
    std::unique_ptr<MediaPlayer> m_player;
    QPointer<VideoWidget> m_video;
    QPointer<PlayerChrome> m_chrome;
    QString m_pendingMessage;
};

} // namespace lumo
