#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace lumo {

class MediaPlayer;

/// The controls a full-screen player puts over its picture: a message for what cannot play, Done,
/// play and pause, and a seek bar shown when the video has a length. They follow the player's
/// state. Object names start with the screen's prefix ("tv": "tvPlayerDoneButton",
/// "tvPlayPauseButton", "tvSeekBar", "tvPlayerMessage").
class PlayerChrome : public QObject {
    Q_OBJECT
public:
    struct Metrics {
        int margin = 16;
        int button = 44;
        /// Distance of the play button and seek bar from the bottom edge.
        int controlsHeight = 56;
    };

    /// Builds the controls in `root`; `done` runs when Done is tapped.
    PlayerChrome(QWidget *root, const QString &prefix, Metrics metrics, std::function<void()> done);

    /// Drives the controls from `player` (not owned); nothing hides play and pause.
    void setPlayer(MediaPlayer *player);
    /// Shows `text` over the picture until the first frame arrives.
    void showMessage(const QString &text);
    void updateControls();

    QLabel *messageLabel() const { return m_message; }
    QPushButton *playPauseButton() const { return m_playPause; }
    QPushButton *doneButton() const { return m_done; }
    QSlider *seekBar() const { return m_seek; }

private:
    QPointer<MediaPlayer> m_player;
    // Children of the same root as this object, so they live as long as it does.
    QLabel *m_message;
    QPushButton *m_done;
    QPushButton *m_playPause;
    QSlider *m_seek;
};

} // namespace lumo
