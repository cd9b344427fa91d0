#pragma once

#include "playback/player/PlayerListViewModel.h"
#include "playback/player/PlayerView.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"
#include "playback/player/SettingsView.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QPointer>

#include <optional>

class QLabel;
class QPropertyAnimation;

namespace lumo {

class LumoDoruduButton;

/// The full-screen player screen: waits for the media information, then shows a player view with
/// its overlay and the resolution panel beyond the right edge; rebuilds both on a quality or
/// episode change. A failed request shows why, with Try Again and close.
class VideoPlayerViewController : public ParentViewController, public PlayerDelegate, public SettingsViewDelegate {
    Q_OBJECT
public:
    /// Interface-orientation masks the screen records: landscape while visible, portrait after.
    static constexpr int kLandscapeMask = 24;
    static constexpr int kPortraitMask = 2;

    VideoPlayerViewController(PlayerListViewModel playerListViewModel,
                              std::optional<PlayingOfflineMovieViewModel> playingOfflineMovieViewModel,
                              QObject *parent = nullptr);
    ~VideoPlayerViewController() override;

    PlayerListViewModel playerListViewModel;
    std::optional<PlayingOfflineMovieViewModel> playingOfflineMovieViewModel;

    PlayerView *playerView() const { return m_playerView; }
    SettingsView *settingsView() const { return m_settingsView; }
    /// The orientation mask asked for last (0 before the screen first appeared).
    int orientationMask() const { return m_orientationMask; }
    /// Landscape only: the window turns while the player is on screen.
    ui::InterfaceOrientations supportedInterfaceOrientations() const override;
    /// The quality index the current player view plays.
    qint64 playingQualityIndex() const { return m_playingIndex; }
    /// Whether the resolution panel is (being) slid in.
    bool isSettingsShown() const { return m_settingsShown; }
    /// The error shown after a failure, empty when none.
    QString errorText() const;

    // PlayerDelegate
    void didTapSubtitleButton(CustomControlView *customControlView) override;
    void didTapSettingsButton(PlayerView *player) override;
    void didTapCloseButton(PlayerView *player) override;
    void didTapPlusFontSizeButton(CustomControlView *customControlView) override;
    void didTapMinusFontSizeButton(CustomControlView *customControlView) override;
    void didTapPlayButton(PlayerView *player, CustomControlView *customControlView) override;
    void didTapNextButton() override;
    void didTapPrevButton() override;
    void didTapPlus10SecondsButton(PlayerView *player) override;
    void didTapMinus10SecondsButton(PlayerView *player) override;
    void didTapScissorButton(CustomControlView *customControlView) override;
    void didTapExpandButton(PlayerView *player, CustomControlView *customControlView) override;
    // SettingsViewDelegate
    void didSelectQuality(qint64 index) override;
    void didTapCloseSettings() override;

protected:
    QWidget *loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void waitForPlaylist(qint64 qualityIndex);
    void showPlayer(qint64 qualityIndex);
    void showPlayerView(PlayerViewModel playerViewModel);
    void removePlayerView();
    void changeQuality(qint64 index);
    void switchEpisode(bool next);
    void startOfflinePlayback(bool currentEpisode);
    void slideSettingsView(bool shown);
    void layoutChildren();
    void showError(const QString &message);
    void hideError();
    void retry();
    void lockOrientation(int mask);

    QPointer<PlayerView> m_playerView;
    QPointer<SettingsView> m_settingsView;
    QPointer<QWidget> m_errorPanel;
    QPointer<QLabel> m_errorLabel;
    QPointer<QPropertyAnimation> m_slide;
    qint64 m_requestedIndex = 0;
    qint64 m_playingIndex = 0;
    /// The next player view continues the current viewing (a quality switch).
    bool m_continuesViewing = false;
    int m_orientationMask = 0;
    bool m_settingsShown = false;
};

} // namespace lumo
