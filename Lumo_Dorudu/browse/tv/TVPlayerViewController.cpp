#include "browse/tv/TVPlayerViewController.h"

#include "browse/tv/TVStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/core/Window.h"
#include "shell/helpers/Anchor.h"
#include "shell/widgets/PlayerChrome.h"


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
    m_player->load(url);
    if (m_video)
        m_video->setPlayer(m_player.get());
    if (m_chrome)
        m_chrome->setPlayer(m_player.get());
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

    m_chrome = new PlayerChrome(root, QStringLiteral("tv"), {ts::kControlMargin, ts::kControlButton, ts::kControlsHeight},
                                [this] { dismiss(true); });
    m_chrome->setPlayer(m_player.get());
    if (!m_pendingMessage.isEmpty())
        m_chrome->showMessage(m_pendingMessage);
    return root;
}

void TVPlayerViewController::showMessage(const QString &text)
{
    m_pendingMessage = text;
    if (m_chrome)
        m_chrome->showMessage(text);
}

QLabel *TVPlayerViewController::messageLabel() const { return m_chrome ? m_chrome->messageLabel() : nullptr; }
QPushButton *TVPlayerViewController::playPauseButton() const { return m_chrome ? m_chrome->playPauseButton() : nullptr; }
QSlider *TVPlayerViewController::seekBar() const { return m_chrome ? m_chrome->seekBar() : nullptr; }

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
