/*
 * Lays a full-screen player's controls over a root widget: a message label, Done, play/pause and a
 * seek slider, each placed by an anchor computed from the root's size. setPlayer connects a
 * MediaPlayer's signals. The first frame hides the message, pause and duration changes refresh the
 * controls, and position moves the slider. updateControls syncs visibility, labels and the seek
 * range with the current player. It runs at construction and after each setPlayer.
 */
#include "shell/widgets/PlayerChrome.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "shell/helpers/Anchor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace lumo {

PlayerChrome::PlayerChrome(QWidget *root, const QString &prefix, Metrics m, std::function<void()> done)
    : QObject(root)
{
    m_message = new QLabel(root);
    m_message->setObjectName(prefix + QStringLiteral("PlayerMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    m_message->hide();
    // The message covers the host's full height, inset by the margin at left and right. The
    // centred alignment puts the text in the middle.
    anchor(m_message, [m](const QWidget *host) { return host->rect().adjusted(m.margin, 0, -m.margin, 0); });

    const QString controlStyle = QStringLiteral("color: white; background: rgba(0,0,0,120); border: none; padding: 6px 12px;");
    m_done = new QPushButton(Localization::shared().text("Done"), root);
    m_done->setObjectName(prefix + QStringLiteral("PlayerDoneButton"));
    m_done->setStyleSheet(controlStyle);
    // Done sits at the top leading corner, two buttons wide.
    anchor(m_done, [m](const QWidget *host) { return visualRect(host, QRect(m.margin, m.margin, 2 * m.button, m.button)); });
    // An empty `done` makes the tap do nothing.
    connect(m_done, &QPushButton::clicked, this, [done = std::move(done)] {
        if (done)
            done();
    });

    m_playPause = new QPushButton(root);
    m_playPause->setObjectName(prefix + QStringLiteral("PlayPauseButton"));
    m_playPause->setStyleSheet(controlStyle);
    anchor(m_playPause, [m](const QWidget *host) {
        return visualRect(host, QRect(m.margin, host->height() - m.controlsHeight, 2 * m.button, m.button));
    });
    connect(m_playPause, &QPushButton::clicked, this, [this] {
        if (!m_player)
            return;
        if (m_player->isPaused())
            m_player->play();
        else
            m_player->pause();
    });

    m_seek = new QSlider(Qt::Horizontal, root);
    m_seek->setObjectName(prefix + QStringLiteral("SeekBar"));
    anchor(m_seek, [m](const QWidget *host) {
        // The bar starts after the play button. With the defaults, left is 2·16 + 2·44 = 120 and
        // the width is the host's minus 136. On a narrow host the width is clamped to 0.
        const int left = 2 * m.margin + 2 * m.button;
        return visualRect(host, QRect(left, host->height() - m.controlsHeight, qMax(0, host->width() - left - m.margin), m.button));
    });
    // Seeking waits for the release, so a drag seeks once. The value is in whole seconds, matching
    // the range.
    connect(m_seek, &QSlider::sliderReleased, this, [this] {
        if (m_player)
            m_player->seek(m_seek->value());
    });
    updateControls();
}

void PlayerChrome::setPlayer(MediaPlayer *player)
{
    // Cuts every connection from the old player to this object, so its signals stop driving these
    // controls.
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    if (player) {
        connect(player, &MediaPlayer::firstFrame, this, [this] { m_message->hide(); });
        connect(player, &MediaPlayer::pausedChanged, this, [this] { updateControls(); });
        connect(player, &MediaPlayer::durationChanged, this, [this] { updateControls(); });
        connect(player, &MediaPlayer::positionChanged, this, [this](double seconds) {
            // While the slider is held, position updates are ignored so the thumb stays under the
            // finger. Seconds are truncated to an int.
            if (!m_seek->isSliderDown())
                m_seek->setValue(int(seconds));
        });
    }
    updateControls();
}

void PlayerChrome::showMessage(const QString &text)
{
    m_message->setText(text);
    m_message->show();
    m_message->raise();
}

void PlayerChrome::updateControls()
{
    const bool playable = m_player != nullptr;
    m_playPause->setVisible(playable);
    m_playPause->setText(Localization::shared().text(m_player && m_player->isPaused() ? "Play" : "Pause"));
    // A live stream has no length, so nothing to seek in.
    const double duration = m_player ? m_player->duration() : 0;
    m_seek->setVisible(playable && duration > 0);
    // The duration is truncated, so 90.7 seconds gives a range of 0 to 90.
    m_seek->setRange(0, int(duration));
}

} // namespace lumo
