#include "social/wall/WallMediaViewers.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "social/wall/WallStyle.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace lumo {

namespace style = wallstyle;

namespace {

const char *const kControlStyle = "color: white; background: rgba(0,0,0,120); border: none; padding: 6px 12px;";

QWidget *blackRoot(const char *name)
{
    auto *root = new QWidget;
    root->setObjectName(QLatin1String(name));
    root->setStyleSheet(QStringLiteral("#%1 { background: black; }").arg(QLatin1String(name)));
    root->setAttribute(Qt::WA_StyledBackground);
    return root;
}

QLabel *makeMessageLabel(QWidget *root, const char *name)
{
    auto *label = new QLabel(root);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    anchor(label, [](const QWidget *host) { return host->rect().adjusted(style::kViewerMargin, 0, -style::kViewerMargin, 0); });
    return label;
}

QPushButton *doneButton(QWidget *root, const char *name, ui::ViewController *screen)
{
    auto *done = new QPushButton(Localization::shared().text("Done"), root);
    done->setObjectName(QLatin1String(name));
    done->setStyleSheet(QLatin1String(kControlStyle));
    anchor(done, [](const QWidget *host) {
        return visualRect(host, QRect(style::kViewerMargin, style::kViewerMargin, 2 * style::kViewerButton, style::kViewerButton));
    });
    QObject::connect(done, &QPushButton::clicked, screen, [screen] { screen->dismiss(true); });
    return done;
}

} // namespace

WallPhotoViewerController::WallPhotoViewerController(QList<QUrl> photos, int index, QObject *parent)
    : ui::ViewController(parent), m_photos(std::move(photos)), m_index(index)
{
    setObjectName(QStringLiteral("WallPhotoViewerController"));
    setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
}

QWidget *WallPhotoViewerController::loadView()
{
    QWidget *root = blackRoot("wallPhotoViewer");
    m_image = new ui::ImageView(root);
    m_image->setObjectName(QStringLiteral("wallPhotoView"));
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    anchor(m_image, [](const QWidget *host) { return host->rect(); });
    m_message = makeMessageLabel(root, "wallPhotoMessage");
    m_message->hide();
    doneButton(root, "wallPhotoDoneButton", this)->raise();

    const QUrl url = m_index >= 0 && m_index < m_photos.size() ? m_photos[m_index] : QUrl();
    QPointer<QLabel> message = m_message;
    auto showFailure = [message] {
        if (message) {
            message->setText(Localization::shared().text("This photo cannot be shown."));
            message->show();
        }
    };
    if (!url.isValid() || url.scheme().isEmpty()) {
        showFailure();
        return root;
    }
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
    m_player = MediaPlayer::create();
    connect(m_player.get(), &MediaPlayer::failed, this,
            [this](const QString &) { showMessage(Localization::shared().text("This video cannot be played right now.")); });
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
    MediaLoadOptions options;
    options.paused = true;
    m_player->load(m_address, options);
}

WallVideoPlayerController::~WallVideoPlayerController()
{
    if (m_player)
        m_player->stop();
}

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
    m_message = makeMessageLabel(root, "wallVideoMessage");
    m_message->setText(m_pendingMessage);
    m_message->setHidden(m_pendingMessage.isEmpty());
    doneButton(root, "wallVideoDoneButton", this);

    m_playPause = new QPushButton(root);
    m_playPause->setObjectName(QStringLiteral("wallPlayPauseButton"));
    m_playPause->setStyleSheet(QLatin1String(kControlStyle));
    anchor(m_playPause, [](const QWidget *host) {
        return visualRect(host, QRect(style::kViewerMargin, host->height() - style::kPlayerControlsHeight,
                                      2 * style::kViewerButton, style::kViewerButton));
    });
    connect(m_playPause, &QPushButton::clicked, this, [this] {
        if (m_player->isPaused())
            m_player->play();
        else
            m_player->pause();
    });

    m_seek = new QSlider(Qt::Horizontal, root);
    m_seek->setObjectName(QStringLiteral("wallSeekBar"));
    anchor(m_seek, [](const QWidget *host) {
        const int left = 2 * style::kViewerMargin + 2 * style::kViewerButton;
        return visualRect(host, QRect(left, host->height() - style::kPlayerControlsHeight,
                                      qMax(0, host->width() - left - style::kViewerMargin), style::kViewerButton));
    });
    connect(m_seek, &QSlider::sliderReleased, this, [this] { m_player->seek(m_seek->value()); });
    updateControls();
    return root;
}

void WallVideoPlayerController::updateControls()
{
    if (!m_playPause || !m_seek)
        return;
    m_playPause->setText(Localization::shared().text(m_player->isPaused() ? "Play" : "Pause"));
    const double duration = m_player->duration();
    m_seek->setVisible(duration > 0);
    m_seek->setRange(0, int(duration));
}

void WallVideoPlayerController::showMessage(const QString &text)
{
    m_pendingMessage = text;
    if (m_message) {
        m_message->setText(text);
        m_message->show();
        m_message->raise();
    }
}

} // namespace lumo
