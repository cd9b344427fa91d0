#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include "platform/net/ServiceAddress.h"

#include <functional>
#include <memory>

namespace lumo {

/// How a video fills its view: whole picture with bars, or cropped to cover the view.
enum class VideoGravity { Fit, Fill };

/// What a load starts with.
struct MediaLoadOptions {
    /// Start position in seconds; 0 plays from the beginning. Not finite or negative is taken as 0.
    double startSeconds = 0;
    /// Start paused (the first frame is still drawn).
    bool paused = false;
    /// Extra per-file player options, e.g. {"loop-file", "inf"}.
    QMap<QString, QString> options;
    /// Where the address came from: a service's address plays only when it is http or https, a
    /// stored one only from the documents folder (net/ServiceAddress.h). libmpv takes many more
    /// schemes of its own (fdclose:, fd:, edl:, av:, file:...), which must never come from outside.
    /// A local file plays as itself: what it names (a playlist, an EDL, an HLS list) is not opened.
    net::AddressOrigin origin = net::AddressOrigin::Service;
};

/// A video and audio player. Frames come out as images for a VideoWidget to paint; positions,
/// the end and failures come out as signals on the main thread.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    /// Replaces whatever plays with `url`, when the address rule lets `options.origin` play it;
    /// otherwise nothing is opened and failed() follows with the refusal.
    virtual void load(const QUrl &url, const MediaLoadOptions &options = {}) = 0;
    /// Stops and unloads; no signal follows for the unloaded item.
    virtual void stop() = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual bool isPaused() const = 0;

    /// Exact seek to `seconds` (clamped to 0 and the duration when it is known); NaN is ignored.
    virtual void seek(double seconds) = 0;
    /// Exact seek by `delta` seconds from the current position.
    virtual void seekBy(double delta) = 0;

    /// Seconds played of the loaded item; 0 before it starts.
    virtual double position() const = 0;
    /// Seconds of the loaded item; 0 while unknown (and for live streams).
    virtual double duration() const = 0;
    /// Whether an item is loaded and has started (positions are meaningful).
    virtual bool isLoaded() const = 0;

    virtual void setMuted(bool muted) = 0;
    virtual void setVideoGravity(VideoGravity gravity) = 0;
    virtual VideoGravity videoGravity() const = 0;

    /// The size, in device pixels, frames are drawn at; empty draws at the video's own size.
    virtual void setFrameSize(QSize size) = 0;
    /// The newest frame (null before the first).
    virtual QImage currentFrame() const = 0;
    /// Frames drawn since the last load (0 until the first frame of the new item).
    virtual int framesSinceLoad() const = 0;

    /// The audio output new players use: "null" for none (tests), empty for the system's default.
    static void setDefaultAudioOutput(const QString &output);
    static QString defaultAudioOutput();

    /// Makes the player in force: libmpv unless a test installed another factory.
    static std::unique_ptr<MediaPlayer> create(QObject *parent = nullptr);
    using Factory = std::function<std::unique_ptr<MediaPlayer>(QObject *parent)>;
    /// Installs `factory`; an empty one restores libmpv.
    static void installFactory(Factory factory);

signals:
    /// The item opened; duration() is known (or 0 for live streams).
    void loaded();
    /// The first frame of the loaded item was drawn.
    void firstFrame();
    /// A new frame is in currentFrame().
    void frameChanged();
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void pausedChanged(bool paused);
    /// Playback reached the end of the item (the last frame stays).
    void ended();
    /// The item could not be opened or broke while playing; `message` says why in plain words.
    void failed(const QString &message);
};

} // namespace lumo
