#pragma once

#include "platform/media/MediaPlayer.h"

#include <atomic>
#include <memory>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace lumo {

class MpvEntryGuard;

/// MediaPlayer over libmpv's software render API. Everything runs on the main thread: libmpv's
/// callbacks only queue a call there, and frames are drawn without waiting for display time.
class MpvPlayer : public MediaPlayer {
    Q_OBJECT
public:
    struct Config {
        /// "null" plays no sound; empty takes the system's default output.
        QString audioOutput = MediaPlayer::defaultAudioOutput();
        /// Certificate authorities (a PEM file) https streams are verified against in place of the
        /// system's; empty takes the system's. Only a test sets it, to trust a server of its own.
        QString trustedAuthorities = {};
    };

    explicit MpvPlayer(QObject *parent = nullptr) : MpvPlayer(Config{}, parent) {}
    explicit MpvPlayer(Config config, QObject *parent = nullptr);
    ~MpvPlayer() override;

    /// Whether libmpv started; when it did not, every load fails with the reason.
    bool isValid() const { return render_ != nullptr; }

    void load(const QUrl &url, const MediaLoadOptions &options = {}) override;
    void stop() override;
    void play() override;
    void pause() override;
    bool isPaused() const override { return paused_; }
    void seek(double seconds) override;
    void seekBy(double delta) override;
    double position() const override { return position_; }
    double duration() const override { return duration_; }
    bool isLoaded() const override { return loaded_; }
    void setMuted(bool muted) override;
    void setVideoGravity(VideoGravity gravity) override;
    VideoGravity videoGravity() const override { return gravity_; }
    void setFrameSize(QSize size) override;
    QImage currentFrame() const override { return frame_; }
    int framesSinceLoad() const override { return framesSinceLoad_; }
    /// Frames libmpv stopped waiting for because the main thread did not draw them in time.
    int droppedFrames() const;

private:
    void drainEvents();
    void handleEvent(const mpv_event &event);
    /// Draws what libmpv has; `redraw` draws its current frame even when no new one is announced.
    void renderFrame(bool redraw = false);
    QSize targetSize() const;
    void fail(const QString &detail);

    mpv_handle *mpv_ = nullptr;
    mpv_render_context *render_ = nullptr;
    std::unique_ptr<MpvEntryGuard> entryGuard_;
    std::atomic_bool eventsQueued_{false};
    std::atomic_bool renderQueued_{false};
    QString startupError_;
    QUrl url_;
    QString lastError_;
    QImage frame_;
    QSize frameSize_;
    /// The video's display size, as last reported by libmpv.
    QSize videoSize_;
    /// An update announced a frame that could not be drawn yet (no size known).
    bool framePending_ = false;
    VideoGravity gravity_ = VideoGravity::Fit;
    double position_ = 0;
    double duration_ = 0;
    bool paused_ = false;
    bool loaded_ = false;
    bool endSignalled_ = false;
    int framesSinceLoad_ = 0;
    /// A frame was drawn since the last load or seek.
    bool drawnSinceRestart_ = false;
};

} // namespace lumo
