#pragma once

#include "browse/tv/ChannelViewModel.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/core/ViewController.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;

namespace lumo {

class MediaPlayer;
class PlayerChrome;

/// The full-screen player of one live channel: the picture, play and pause, a seek bar when the
/// stream has a length, and Done. It plays landscape. A channel whose address is missing or not
/// an address, or a stream that cannot be opened, shows a message instead of a black screen.
class TVPlayerViewController : public ui::ViewController {
    Q_OBJECT

public:
    /// Builds the screen and starts the channel at once.
    explicit TVPlayerViewController(ChannelViewModel channelViewModel, QObject *parent = nullptr);
    ~TVPlayerViewController() override;

    ChannelViewModel channelViewModel;
    /// The address being played; nothing when the channel has no valid address.
    std::optional<QUrl> playingAddress;

    /// Plays the channel's address; one that is no address leaves the player empty with a message.
    void startPlaying(const ChannelViewModel &channel);

    MediaPlayer *player() const { return m_player.get(); }
    VideoWidget *videoView() const { return m_video; }
    QLabel *messageLabel() const;
    QPushButton *playPauseButton() const;
    QSlider *seekBar() const;

    ui::InterfaceOrientations supportedInterfaceOrientations() const override;

    /// The message for a channel that cannot be played.
    static QString unavailableMessage();

protected:
    QWidget *loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showMessage(const QString &text);
    void lockTo(ui::InterfaceOrientations orientations);

    std::unique_ptr<MediaPlayer> m_player;
    QPointer<VideoWidget> m_video;
    QPointer<PlayerChrome> m_chrome;
    QString m_pendingMessage;
};

} // namespace lumo
