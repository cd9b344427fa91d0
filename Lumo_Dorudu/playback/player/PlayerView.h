#pragma once

#include "platform/media/MediaPlayer.h"
#include "playback/model/PlayerViewModel.h"
#include "playback/subtitles/SrtReader.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace lumo {

class CustomControlView;
class PlayerView;
class VideoWidget;

/// What the player view reports to the screen that owns it.
class PlayerDelegate {
public:
    virtual ~PlayerDelegate() = default;
    virtual void didTapSubtitleButton(CustomControlView *customControlView) = 0;
    virtual void didTapSettingsButton(PlayerView *player) = 0;
    virtual void didTapCloseButton(PlayerView *player) = 0;
    virtual void didTapPlusFontSizeButton(CustomControlView *customControlView) = 0;
    virtual void didTapMinusFontSizeButton(CustomControlView *customControlView) = 0;
    virtual void didTapPlayButton(PlayerView *player, CustomControlView *customControlView) = 0;
    virtual void didTapNextButton() = 0;
    virtual void didTapPrevButton() = 0;
    virtual void didTapPlus10SecondsButton(PlayerView *player) = 0;
    virtual void didTapMinus10SecondsButton(PlayerView *player) = 0;
    virtual void didTapScissorButton(CustomControlView *customControlView) = 0;
    virtual void didTapExpandButton(PlayerView *player, CustomControlView *customControlView) = 0;
};

/// Plays one media file of a film or episode: the video with our overlay, its SRT subtitles,
/// resume from the saved position and saving it while playing, the family-mode skip ranges and
/// the skip-intro button.
class PlayerView : public QWidget {
    Q_OBJECT
public:
    /// What the viewer reads when the media cannot be played (the cause goes to the console).
    static constexpr const char *kCannotPlayMessage = "This video cannot be played.";

    explicit PlayerView(PlayerViewModel playerViewModel, QWidget *parent = nullptr);
    ~PlayerView() override;

    const PlayerViewModel &playerViewModel() const { return m_viewModel; }
    CustomControlView *customControlView() const { return m_controls; }
    /// The player; null when the media address is unusable.
    MediaPlayer *player() const { return m_player.get(); }
    /// The address playing (offline files resolved inside the documents folder).
    QUrl mediaUrl() const { return m_url; }
    /// The subtitles read for this media (empty until they arrive or when there are none).
    const SubtitleTrack &subtitles() const { return m_subtitles; }

    void setPlayerDelegate(PlayerDelegate *delegate) { m_delegate = delegate; }

    /// Saves the current position now (on pause, close and before the view goes).
    void savePosition();
    /// One time tick: saves (throttled), skips family-mode ranges, shows or hides skip-intro.
    void handleTick(double seconds);

signals:
    /// The media could not be played; `message` says why.
    void failed(const QString &message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindControls();
    void loadSubtitles(const QString &address);
    void applySkipRanges(double seconds);
    void updateSkipIntro(double seconds);
    void playSoon();
    void savePositionAt(double seconds);

    PlayerViewModel m_viewModel;
    PlayerDelegate *m_delegate = nullptr;
    std::unique_ptr<MediaPlayer> m_player;
    VideoWidget *m_video = nullptr;
    CustomControlView *m_controls = nullptr;
    QUrl m_url;
    QString m_positionAddress;
    SubtitleTrack m_subtitles;
    double m_lastSaved = -1;
    double m_lastPosition = 0;
    bool m_reportedSaveFailure = false;
};

} // namespace lumo
