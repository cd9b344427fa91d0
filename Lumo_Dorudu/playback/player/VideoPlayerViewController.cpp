#include "playback/player/VideoPlayerViewController.h"

#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "playback/player/CustomControlView.h"
#include "playback/player/PlayerStyle.h"
#include "playback/settings/MovieManager.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/IconRules.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <utility>

#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"

namespace lumo {

namespace {

/// The screen's root: keeps the player and the panel laid out over its whole area.
class PlayerScreenView : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (onResize)
            onResize();
    }
};

QString localized(const char *key)
{
    return Localization::shared().text(key);
}

} // namespace

VideoPlayerViewController::VideoPlayerViewController(PlayerListViewModel playerListViewModel,
                                                     std::optional<PlayingOfflineMovieViewModel> offline, QObject *parent)
    : ParentViewController(parent), playerListViewModel(std::move(playerListViewModel)),
      playingOfflineMovieViewModel(std::move(offline))
{
    setObjectName(QStringLiteral("VideoPlayerViewController"));
    if (playingOfflineMovieViewModel) {
        startOfflinePlayback(false);
        return;
    }
    waitForPlaylist(0);
    // A reply that came before this screen existed is not waited for again.
    if (this->playerListViewModel.movieInfo() && !this->playerListViewModel.isFetching())
        showPlayer(0);
}

VideoPlayerViewController::~VideoPlayerViewController()
{
    playerListViewModel.setCompletion({});
    playerListViewModel.setFailure({});
}

QWidget *VideoPlayerViewController::loadView()
{
    auto *view = new PlayerScreenView;
    view->setObjectName(QStringLiteral("playerScreen"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("#playerScreen { background: black; }"));
    view->onResize = [this] { layoutChildren(); };
    return view;
}

ui::InterfaceOrientations VideoPlayerViewController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientation::LandscapeLeft | ui::InterfaceOrientation::LandscapeRight;
}

void VideoPlayerViewController::lockOrientation(int mask)
{
    m_orientationMask = mask;
    // The window is the device here: locking it turns it (width and height swap) and the
    // screens inside lay themselves out again.
    if (ui::Window *w = window())
        w->setOrientationLock(mask == kLandscapeMask ? supportedInterfaceOrientations()
                                                     : ui::InterfaceOrientations(ui::InterfaceOrientation::Portrait));
}

void VideoPlayerViewController::viewDidAppear(bool animated)
{
    ParentViewController::viewDidAppear(animated);
    lockOrientation(kLandscapeMask);
}

void VideoPlayerViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    if (MovieManager::shared().isChanged().has_value())
        MovieManager::shared().setIsChanged(true);
    lockOrientation(kPortraitMask);
    if (m_playerView)
        m_playerView->savePosition();
}

void VideoPlayerViewController::waitForPlaylist(qint64 qualityIndex)
{
    m_requestedIndex = qualityIndex;
    QPointer<VideoPlayerViewController> self(this);
    playerListViewModel.setCompletion([self, qualityIndex] {
        if (self)
            self->showPlayer(qualityIndex);
    });
    playerListViewModel.setFailure([self](NetworkError error) {
        if (self)
            self->showError(rawValue(error));
    });
}

void VideoPlayerViewController::showPlayer(qint64 qualityIndex)
{
    const MovieManager &settings = MovieManager::shared();
    const MovieInfoPtr info = playerListViewModel.movieInfo();
    const qint64 n = info ? qint64(info->qualities().size()) : 0;
    qint64 index = qualityIndex;
    if (settings.isChanged() == std::optional<bool>(true))
        index = settings.quality() == MovieQualityPlayerSettings::low ? 0 : std::max<qint64>(0, n - 1);
    std::optional<PlayerViewModel> playing = playerListViewModel.makePlayerViewModel(index);
    if (!playing) {
        showError(localized("This title has no video to play."));
        return;
    }
    hideError();
    playing->movieInfo = info;
    playing->continuesViewing = std::exchange(m_continuesViewing, false);
    m_playingIndex = std::clamp<qint64>(index, 0, std::max<qint64>(0, n - 1));
    showPlayerView(std::move(*playing));

    // A slide still running belongs to the panel being replaced; left running it would keep the
    // new panel from being placed off screen.
    if (m_slide)
        m_slide->stop();
    if (m_settingsView)
        m_settingsView->deleteLater();
    m_settingsView = new SettingsView(playerListViewModel, view());
    // The panel marks the quality that plays, also when a remembered index was out of range.
    m_settingsView->radioGroup()->setSelectedIndex(int(m_playingIndex));
    m_settingsView->setDelegate(this);
    m_settingsShown = false;
    m_settingsView->show();
    layoutChildren();
}

void VideoPlayerViewController::showPlayerView(PlayerViewModel playerViewModel)
{
    removePlayerView();
    m_playerView = new PlayerView(std::move(playerViewModel), view());
    m_playerView->setPlayerDelegate(this);
    connect(m_playerView, &PlayerView::failed, this, [this](const QString &message) { showError(message); });
    m_playerView->show();
    m_playerView->lower();
    layoutChildren();
}

void VideoPlayerViewController::removePlayerView()
{
    if (!m_playerView)
        return;
    m_playerView->savePosition();
    m_playerView->hide();
    delete m_playerView.data();
}

void VideoPlayerViewController::layoutChildren()
{
    if (!isViewLoaded())
        return;
    const QRect area = view()->rect();
    if (m_playerView)
        m_playerView->setGeometry(area);
    if (m_settingsView) {
        const int width = int(area.width() * playerstyle::settingsPanelShare());
        if (!m_slide || m_slide->state() != QAbstractAnimation::Running)
            m_settingsView->setGeometry(m_settingsShown ? area.width() - width : area.width(), 0, width, area.height());
        m_settingsView->raise();
    }
    if (m_errorPanel) {
        m_errorPanel->setGeometry(area);
        m_errorPanel->raise();
    }
}

void VideoPlayerViewController::slideSettingsView(bool shown)
{
    m_settingsShown = shown;
    if (!m_settingsView)
        return;
    const QRect area = view()->rect();
    const int width = m_settingsView->width();
    if (m_slide)
        m_slide->stop();
    m_slide = new QPropertyAnimation(m_settingsView, "pos", m_settingsView);
    m_slide->setDuration(playerstyle::kSettingsSlideMs);
    m_slide->setEndValue(QPoint(shown ? area.width() - width : area.width(), 0));
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void VideoPlayerViewController::changeQuality(qint64 index)
{
    playerListViewModel.fetchMovieInfo();
    removePlayerView();
    m_continuesViewing = true;
    waitForPlaylist(index);
    slideSettingsView(false);
}

void VideoPlayerViewController::switchEpisode(bool next)
{
    m_continuesViewing = false;
    if (playingOfflineMovieViewModel) {
        const qint64 before = playingOfflineMovieViewModel->episodeIndex();
        next ? playingOfflineMovieViewModel->nextEpisode() : playingOfflineMovieViewModel->previousEpisode();
        if (playingOfflineMovieViewModel->episodeIndex() != before)
            startOfflinePlayback(true);
        return;
    }
    const qint64 before = playerListViewModel.episodeIndex();
    next ? playerListViewModel.nextEpisode() : playerListViewModel.previousEpisode();
    if (playerListViewModel.episodeIndex() == before)
        return;  // nothing moved, nothing was asked: the player stays
    removePlayerView();
    waitForPlaylist(MovieManager::shared().selectedQuality());
}

void VideoPlayerViewController::startOfflinePlayback(bool currentEpisode)
{
    removePlayerView();
    if (!playingOfflineMovieViewModel)
        return;
    PlayingOfflineMovieViewModel &offline = *playingOfflineMovieViewModel;
    const MovieInfoPtr info = offline.movieInfo();
    const qint64 n = qint64(info->qualities().size());
    const qint64 index = MovieManager::shared().quality() == MovieQualityPlayerSettings::low ? 0 : std::max<qint64>(0, n - 1);
    std::optional<PlayerViewModel> playing =
        currentEpisode ? offline.makePlayerViewModelForCurrentEpisode() : offline.makePlayerViewModel(index);
    if (!playing) {
        showError(localized("This download cannot be played."));
        return;
    }
    playing->movieInfo = info;
    playing->isPlayingOffline = true;
    showPlayerView(std::move(*playing));
    m_playerView->customControlView()->settingsButton->hide();
}

QString VideoPlayerViewController::errorText() const
{
    return m_errorPanel && m_errorPanel->isVisible() && m_errorLabel ? m_errorLabel->text() : QString();
}

void VideoPlayerViewController::showError(const QString &message)
{
    if (!m_errorPanel) {
        m_errorPanel = new QWidget(view());
        m_errorPanel->setObjectName(QStringLiteral("playerErrorPanel"));
        m_errorPanel->setAttribute(Qt::WA_StyledBackground);
        m_errorPanel->setStyleSheet(QStringLiteral("#playerErrorPanel { background: rgba(0, 0, 0, 200); }"));
        m_errorLabel = new QLabel(m_errorPanel);
        m_errorLabel->setObjectName(QStringLiteral("playerErrorLabel"));
        m_errorLabel->setTextFormat(Qt::PlainText);
        m_errorLabel->setWordWrap(true);
        m_errorLabel->setAlignment(Qt::AlignCenter);
        m_errorLabel->setStyleSheet(QStringLiteral("color: white;"));
        auto *retryButton = new LumoDoruduButton(localized("Try Again!"), AppColor::white, AppColor::orange, true, false,
                                                 false, QRect(), playerstyle::titleFontSize(), 12, 5, m_errorPanel);
        retryButton->setObjectName(QStringLiteral("playerRetryButton"));
        auto *closeButton = new LumoDoruduButton(localized("Close"), AppColor::white, AppColor::clear, true, false, false,
                                                 QRect(), playerstyle::titleFontSize(), 12, 5, m_errorPanel);
        closeButton->setObjectName(QStringLiteral("playerErrorCloseButton"));
        connect(retryButton, &QAbstractButton::clicked, this, [this] { retry(); });
        connect(closeButton, &QAbstractButton::clicked, this, [this] { didTapCloseButton(m_playerView); });
        auto *layout = new QVBoxLayout(m_errorPanel);
        layout->addStretch(1);
        layout->addWidget(m_errorLabel);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(retryButton);
        buttons->addWidget(closeButton);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        layout->addStretch(1);
    }
    m_errorLabel->setText(message);
    m_errorPanel->show();
    layoutChildren();
}

void VideoPlayerViewController::hideError()
{
    if (m_errorPanel)
        m_errorPanel->hide();
}

void VideoPlayerViewController::retry()
{
    hideError();
    if (playingOfflineMovieViewModel) {
        startOfflinePlayback(true);
        return;
    }
    removePlayerView();
    waitForPlaylist(m_requestedIndex);
    playerListViewModel.fetchMovieInfo();
}

void VideoPlayerViewController::didTapSubtitleButton(CustomControlView *controls) { controls->toggleSubtitle(); }

void VideoPlayerViewController::didTapSettingsButton(PlayerView *) { slideSettingsView(true); }

void VideoPlayerViewController::didTapCloseButton(PlayerView *player)
{
    if (player && player->player())
        player->player()->pause();
    removePlayerView();
    if (navigationController())
        navigationController()->popViewController(true);
    MovieManager::shared().setSelectedQuality(0);
}

void VideoPlayerViewController::didTapPlusFontSizeButton(CustomControlView *controls) { controls->increaseSubtitleFontSize(); }
void VideoPlayerViewController::didTapMinusFontSizeButton(CustomControlView *controls) { controls->decreaseSubtitleFontSize(); }

void VideoPlayerViewController::didTapPlayButton(PlayerView *player, CustomControlView *controls)
{
    if (player && player->player())
        controls->togglePlayPause(*player->player());
}

void VideoPlayerViewController::didTapNextButton() { switchEpisode(true); }
void VideoPlayerViewController::didTapPrevButton() { switchEpisode(false); }

void VideoPlayerViewController::didTapPlus10SecondsButton(PlayerView *player)
{
    if (player && player->player() && player->player()->isLoaded()) {
        player->player()->seekBy(10);
        player->player()->play();
    }
}

void VideoPlayerViewController::didTapMinus10SecondsButton(PlayerView *player)
{
    if (player && player->player() && player->player()->isLoaded()) {
        player->player()->seekBy(-10);
        player->player()->play();
    }
}

void VideoPlayerViewController::didTapScissorButton(CustomControlView *controls)
{
    MovieManager::shared().setIsScissor(!MovieManager::shared().isScissor());
    updateScissorTint(controls->scissorButton);
}

void VideoPlayerViewController::didTapExpandButton(PlayerView *player, CustomControlView *controls)
{
    if (player && player->player())
        controls->toggleVideoGravity(*player->player());
}

void VideoPlayerViewController::didSelectQuality(qint64 index) { changeQuality(index); }
void VideoPlayerViewController::didTapCloseSettings() { slideSettingsView(false); }

} // namespace lumo
