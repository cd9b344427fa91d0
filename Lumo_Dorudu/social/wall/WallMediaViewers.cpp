/*
 * Two full-screen viewers for a post's media, both on a black root with a PlayerChrome whose Done
 * dismisses the viewer. The photo viewer picks one address by index and loads it through
 * RemoteImageLoader, showing a message for an unusable address or an image that does not load. The
 * video viewer creates its MediaPlayer and loads the address paused in its constructor, before any
 * view exists; a failure message is stored and shown once the view is built. Playback begins only
 * through play(), and the destructor stops the player.
 */
#include "social/wall/WallMediaViewers.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/widgets/PlayerChrome.h"
#include "social/wall/WallStyle.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace lumo {

namespace style = wallstyle;

namespace {

QWidget *blackRoot(const char *name)
{
    auto *root = new QWidget;
    root->setObjectName(QLatin1String(name));
    // The selector is scoped to the root's object name so children do not inherit the black
    // background; WA_StyledBackground lets a plain QWidget paint it.
    root->setStyleSheet(QStringLiteral("#%1 { background: black; }").arg(QLatin1String(name)));
    root->setAttribute(Qt::WA_StyledBackground);
    return root;
}

constexpr PlayerChrome::Metrics kMetrics{style::kViewerMargin, style::kViewerButton, style::kPlayerControlsHeight};

} // namespace

WallPhotoViewerController::WallPhotoViewerController(QList<QUrl> photos, int index, QObject *parent)
    : ui::ViewController(parent), m_photos(std::move(photos)), m_index(index)
{
    setObjectName(QStringLiteral("WallPhotoViewerController"));
    setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
}

QLabel *WallPhotoViewerController::messageLabel() const { return m_chrome ? m_chrome->messageLabel() : nullptr; }

QWidget *WallPhotoViewerController::loadView()
{
    QWidget *root = blackRoot("wallPhotoViewer");
    m_image = new ui::ImageView(root);
    m_image->setObjectName(QStringLiteral("wallPhotoView"));
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    anchor(m_image, [](const QWidget *host) { return host->rect(); });
    // No player: only the message and Done.
    m_chrome = new PlayerChrome(root, QStringLiteral("wallPhoto"), kMetrics, [this] { dismiss(true); });

    // An index outside the list gives an empty QUrl, which then takes the failure path below.
    const QUrl url = m_index >= 0 && m_index < m_photos.size() ? m_photos[m_index] : QUrl();
    // Guarded pointer: the load callback may run after the chrome is gone.
    QPointer<PlayerChrome> chrome = m_chrome;
    auto showFailure = [chrome] {
        if (chrome)
            chrome->showMessage(Localization::shared().text("This photo cannot be shown."));
    };
    // An invalid or relative address is reported at once, without a request.
    if (!url.isValid() || url.scheme().isEmpty()) {
        showFailure();
        return root;
    }
    // Only a null image counts as failure.
    ui::RemoteImageLoader::shared().setImage(m_image, url, {}, [showFailure](const ui::RemoteImageLoader::Result &result) {
        if (result.image.isNull())
            showFailure();
    });
    return root;
}

WallVideoPlayerController::WallVideoPlayerController(QUrl address, QObject *parent)
    : ui::ViewController(parent), m_address(std::move(address))
{
    setObjectName(QStringLiteral("WallVideoPlayerController"));
    setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    // Created in the constructor so that a failure reported before loadView is kept in
    // m_pendingMessage.
    m_player = MediaPlayer::create();
    connect(m_player.get(), &MediaPlayer::failed, this,
            [this](const QString &) { showMessage(Localization::shared().text("This video cannot be played right now.")); });
    MediaLoadOptions options;
    // Loaded paused; play() starts it.
    options.paused = true;
    m_player->load(m_address, options);
}

WallVideoPlayerController::~WallVideoPlayerController()
{
    // Stops playback before the player is destroyed with the controller.
    if (m_player)
        m_player->stop();
}

QLabel *WallVideoPlayerController::messageLabel() const { return m_chrome ? m_chrome->messageLabel() : nullptr; }
QPushButton *WallVideoPlayerController::playPauseButton() const { return m_chrome ? m_chrome->playPauseButton() : nullptr; }

void WallVideoPlayerController::play()
{
    if (m_player)
        m_player->play();
}

QWidget *WallVideoPlayerController::loadView()
{
    QWidget *root = blackRoot("wallVideoPlayer");
    m_video = new VideoWidget(root);
    m_video->setObjectName(QStringLiteral("wallVideoView"));
    m_video->setPlayer(m_player.get());
    anchor(m_video, [](const QWidget *host) { return host->rect(); });
    m_chrome = new PlayerChrome(root, QStringLiteral("wall"), kMetrics, [this] { dismiss(true); });
    m_chrome->setPlayer(m_player.get());
    // Shows a failure reported before the view was built.
    if (!m_pendingMessage.isEmpty())
        m_chrome->showMessage(m_pendingMessage);
    return root;
}

void WallVideoPlayerController::showMessage(const QString &text)
{
    // Kept even when shown, so a view built later shows it too.
    m_pendingMessage = text;
    if (m_chrome)
        m_chrome->showMessage(text);
}

} // namespace lumo
