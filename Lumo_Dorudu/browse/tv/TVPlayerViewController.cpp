#include "browse/tv/TVPlayerViewController.h"

#include "browse/tv/TVStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/core/Window.h"
#include "shell/helpers/Anchor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace lumo {
namespace ts = tv_style;

TVPlayerViewController::TVPlayerViewController(ChannelViewModel channel, QObject *parent)
    : ui::ViewController(parent), channelViewModel(std::move(channel))
{
    setObjectName(QStringLiteral("TVPlayerViewController"));
    setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    startPlaying(channelViewModel);
}

TVPlayerViewController::~TVPlayerViewController()
{
    if (m_player)
        m_player->stop();
}

QString TVPlayerViewController::unavailableMessage()
{
    return Localization::shared().text("This channel cannot be played right now.");
}

void TVPlayerViewController::startPlaying(const ChannelViewModel &channel)
{
    const QUrl url(channel.channel.channelLink.value_or(QString()), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        showMessage(unavailableMessage());
        return;
    }
    playingAddress = url;
    m_player = MediaPlayer::create();
    connect(m_player.get(), &MediaPlayer::failed, this, [this](const QString &) { showMessage(unavailableMessage()); });
    connect(m_player.get(), &MediaPlayer::firstFrame, this, [this] {
        if (m_message)
            m_message->hide();
    });
    connect(m_player.get(), &MediaPlayer::pausedChanged, this, [this] { updateControls(); });
    connect(m_player.get(), &MediaPlayer::durationChanged, this, [this] { updateControls(); });
    connect(m_player.get(), &MediaPlayer::positionChanged, this, [this](double seconds) {
        if (m_seek && !m_seek->isSliderDown())
            m_seek->setValue(int(seconds));
    });
    m_player->load(url);
    if (m_video)
        m_video->setPlayer(m_player.get());
}

QWidget *TVPlayerViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("tvPlayerView"));
    root->setStyleSheet(QStringLiteral("#tvPlayerView { background: black; }"));
    root->setAttribute(Qt::WA_StyledBackground);

    m_video = new VideoWidget(root);
    m_video->setObjectName(QStringLiteral("tvVideoView"));
    m_video->setPlayer(m_player.get());
    anchor(m_video, [](const QWidget *host) { return host->rect(); });

    m_message = new QLabel(root);
    m_message->setObjectName(QStringLiteral("tvPlayerMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    anchor(m_message, [](const QWidget *host) { return host->rect().adjusted(ts::kControlMargin, 0, -ts::kControlMargin, 0); });
    m_message->setHidden(m_pendingMessage.isEmpty());
    m_message->setText(m_pendingMessage);

    m_done = new QPushButton(Localization::shared().text("Done"), root);
    m_done->setObjectName(QStringLiteral("tvPlayerDoneButton"));
    m_done->setStyleSheet(QStringLiteral("color: white; background: rgba(0,0,0,120); border: none; padding: 6px 12px;"));
    anchor(m_done, [](const QWidget *host) {
        return visualRect(host, QRect(ts::kControlMargin, ts::kControlMargin, 2 * ts::kControlButton, ts::kControlButton));
    });
    connect(m_done, &QPushButton::clicked, this, [this] { dismiss(true); });

    m_playPause = new QPushButton(root);
    m_playPause->setObjectName(QStringLiteral("tvPlayPauseButton"));
    m_playPause->setStyleSheet(m_done->styleSheet());
    anchor(m_playPause, [](const QWidget *host) {
        return visualRect(host, QRect(ts::kControlMargin, host->height() - ts::kControlsHeight, 2 * ts::kControlButton, ts::kControlButton));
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
    m_seek->setObjectName(QStringLiteral("tvSeekBar"));
    anchor(m_seek, [](const QWidget *host) {
        const int left = 2 * ts::kControlMargin + 2 * ts::kControlButton;
        return visualRect(host, QRect(left, host->height() - ts::kControlsHeight, qMax(0, host->width() - left - ts::kControlMargin),
                                      ts::kControlButton));
    });
    connect(m_seek, &QSlider::sliderReleased, this, [this] {
        if (m_player)
            m_player->seek(m_seek->value());
    });
    updateControls();
    return root;
}

void TVPlayerViewController::updateControls()
{
    if (!m_playPause || !m_seek)
        return;
    const bool playable = m_player != nullptr;
    m_playPause->setVisible(playable);
    m_playPause->setText(Localization::shared().text(m_player && m_player->isPaused() ? "Play" : "Pause"));
    // A live stream has no length, so nothing to seek in.
    const double duration = m_player ? m_player->duration() : 0;
    m_seek->setVisible(playable && duration > 0);
    m_seek->setRange(0, int(duration));
}

void TVPlayerViewController::showMessage(const QString &text)
{
    m_pendingMessage = text;
    if (m_message) {
        m_message->setText(text);
        m_message->show();
        m_message->raise();
    }
}

ui::InterfaceOrientations TVPlayerViewController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientation::LandscapeLeft | ui::InterfaceOrientation::LandscapeRight;
}

void TVPlayerViewController::lockTo(ui::InterfaceOrientations orientations)
{
    if (auto *window = qobject_cast<ui::Window *>(view()->window()))
        window->setOrientationLock(orientations);
}

void TVPlayerViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    lockTo(supportedInterfaceOrientations());
}

void TVPlayerViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    lockTo(ui::InterfaceOrientation::Portrait);
}

} // namespace lumo
