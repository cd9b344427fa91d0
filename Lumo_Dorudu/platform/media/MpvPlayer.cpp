#include "platform/media/MpvPlayer.h"

#include "platform/media/MpvEntryGuard.h"

#include <QtCore/QMetaObject>

#include <mpv/client.h>
#include <mpv/render.h>

#include <clocale>
#include <cmath>
#include <vector>

namespace lumo {

namespace {

constexpr const char *kNetworkTimeoutSeconds = "15";

// What FFmpeg may open for a stream: the web (https through a proxy included) and what an HLS list
// needs for its segments and keys, nothing local and nothing that listens. libmpv's own lists are
// wider and its defaults may change: an HLS list could name file: segments, and an entry of a list
// from the network rtp:, srt: or rist: addresses, which bind ports on every interface and play
// whatever anyone sends there. Given both to FFmpeg's demuxers (segments, keys) and to libmpv's
// stream layer (the address itself and every entry of a list it reads).
constexpr const char *kStreamProtocols = "protocol_whitelist=[http,https,tls,tcp,crypto,httpproxy,data]";

enum ObservedProperty : uint64_t { kTimePos = 1, kDuration, kPause, kEofReached, kVideoWidth, kVideoHeight };

QByteArray seconds(double value)
{
    return QByteArray::number(value, 'f', 3);
}

} // namespace

MpvPlayer::MpvPlayer(Config config, QObject *parent) : MediaPlayer(parent)
{
    // libmpv refuses to start under a locale whose decimal separator is not "."; QApplication sets
    // the user's locale, so it is put back here as well as in main().
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (!mpv_) {
        startupError_ = QStringLiteral("The player could not start.");
        return;
    }
    const QByteArray audio = config.audioOutput.isEmpty() ? QByteArray("auto") : config.audioOutput.toUtf8();
    // Our own subtitle reader draws cues; libmpv draws none, shows no on-screen text, runs no
    // scripts, reads no user configuration and picks up no files lying beside the one it plays.
    const std::pair<const char *, QByteArray> options[] = {
        {"vo", "libmpv"},        {"ao", audio},         {"hwdec", "no"},          {"idle", "yes"},
        {"keep-open", "yes"},    {"osd-level", "0"},    {"ytdl", "no"},           {"load-scripts", "no"},
        {"config", "no"},        {"input-default-bindings", "no"}, {"sub-auto", "no"}, {"sid", "no"},
        {"network-timeout", kNetworkTimeoutSeconds}, {"terminal", "no"}, {"autoload-files", "no"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(mpv_, name, value.constData());
    // A playlist that arrives as a stream may name only other web addresses, whatever libmpv's
    // defaults are (load() shuts references off for local files; the entry guard holds each entry
    // to the address rule). https is verified as the request layer does: libmpv trusts any
    // certificate by default, which would let anyone on the way replace the film. FFmpeg's HLS
    // reader opens segments and keys itself: it verifies them only with the options passed on to
    // it. A libmpv that does not take these plays nothing rather than trust what it is sent.
    const QByteArray authorities = config.trustedAuthorities.toUtf8();
    std::vector<std::pair<const char *, const char *>> guards = {
        {"load-unsafe-playlists", "no"},
        {"access-references", "yes"},
        {"demuxer-lavf-o", kStreamProtocols},
        {"stream-lavf-o", kStreamProtocols},
        {"tls-verify", "yes"},
        {"demuxer-lavf-propagate-opts", "yes"},
    };
    if (!authorities.isEmpty())
        guards.emplace_back("tls-ca-file", authorities.constData());
    for (const auto &[name, value] : guards) {
        if (const int error = mpv_set_option_string(mpv_, name, value); error < 0) {
            startupError_ = QStringLiteral("The player could not start: %1 (%2)")
                                .arg(QString::fromUtf8(mpv_error_string(error)), QLatin1String(name));
            mpv_terminate_destroy(mpv_);
            mpv_ = nullptr;
            return;
        }
    }
    mpv_request_log_messages(mpv_, "error");
    if (const int error = mpv_initialize(mpv_); error < 0) {
        startupError_ = QStringLiteral("The player could not start: %1").arg(QString::fromUtf8(mpv_error_string(error)));
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
        return;
    }
    entryGuard_ = std::make_unique<MpvEntryGuard>(mpv_);
    if (!entryGuard_->isValid()) {
        startupError_ = QStringLiteral("The player could not start: no guard for the entries of lists");
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
        entryGuard_.reset();
        return;
    }
    mpv_observe_property(mpv_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    // The video's size arrives as an event: asking for it while drawing would wait for the core,
    // which is busy exactly while a file opens or seeks.
    mpv_observe_property(mpv_, kVideoWidth, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(mpv_, kVideoHeight, "dheight", MPV_FORMAT_INT64);

    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int error = mpv_render_context_create(&render_, mpv_, params); error < 0) {
        startupError_ = QStringLiteral("The player could not draw video: %1").arg(QString::fromUtf8(mpv_error_string(error)));
        render_ = nullptr;
        return;
    }
    // Both callbacks come on libmpv's threads: they only queue one call on ours at a time.
    mpv_set_wakeup_callback(
        mpv_,
        [](void *context) {
            auto *self = static_cast<MpvPlayer *>(context);
            if (!self->eventsQueued_.exchange(true))
                QMetaObject::invokeMethod(self, [self] { self->drainEvents(); }, Qt::QueuedConnection);
        },
        this);
    mpv_render_context_set_update_callback(
        render_,
        [](void *context) {
            auto *self = static_cast<MpvPlayer *>(context);
            if (!self->renderQueued_.exchange(true))
                QMetaObject::invokeMethod(self, [self] { self->renderFrame(); }, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    // Callbacks first, so none queues a call to a player that is gone; the render context goes
    // before the core it draws from.
    if (render_) {
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        mpv_render_context_free(render_);
    }
    if (mpv_) {
        mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
        mpv_terminate_destroy(mpv_);
    }
    // Its thread ended with the core.
    entryGuard_.reset();
}

void MpvPlayer::load(const QUrl &url, const MediaLoadOptions &options)
{
    url_ = url;
    lastError_.clear();
    loaded_ = false;
    endSignalled_ = false;
    framesSinceLoad_ = 0;
    drawnSinceRestart_ = false;
    position_ = 0;
    if (!isValid()) {
        const QString reason = startupError_;
        QMetaObject::invokeMethod(this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
        return;
    }
    // The player refuses by itself whatever its caller checked: one of libmpv's own schemes would
    // close or read this process's files.
    if (const std::optional<QString> refusal = net::addressRefusal(url, options.origin)) {
        const QString reason = *refusal;
        qWarning("%s (playing)", qPrintable(reason));
        QMetaObject::invokeMethod(this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
        return;
    }
    const double start = std::isfinite(options.startSeconds) && options.startSeconds > 0 ? options.startSeconds : 0;
    // The file opens at `start`: its first frame is drawn there, and the position says so before
    // libmpv's first report of it, which may come after that frame.
    position_ = start;
    mpv_set_property_string(mpv_, "pause", options.paused ? "yes" : "no");

    // Named arguments: loadfile's positional order differs between libmpv versions.
    QMap<QString, QString> fileOptions = options.options;
    if (start > 0)
        fileOptions.insert(QStringLiteral("start"), QString::fromLatin1(seconds(start)));
    // A local file plays as itself and nothing else. Its content is whatever was served when it
    // was stored, and libmpv trusts local files: a playlist, an EDL or an HLS list in it would
    // otherwise open files elsewhere on the disk, or the network while the viewer is offline.
    if (options.origin != net::AddressOrigin::Service)
        fileOptions.insert(QStringLiteral("access-references"), QStringLiteral("no"));
    std::vector<QByteArray> texts;
    texts.reserve(size_t(fileOptions.size()) * 2 + 1);
    std::vector<mpv_node> optionValues(size_t(fileOptions.size()));
    std::vector<char *> optionKeys(size_t(fileOptions.size()));
    size_t k = 0;
    for (auto it = fileOptions.cbegin(); it != fileOptions.cend(); ++it, ++k) {
        texts.push_back(it.key().toUtf8());
        optionKeys[k] = texts.back().data();
        texts.push_back(it.value().toUtf8());
        optionValues[k].format = MPV_FORMAT_STRING;
        optionValues[k].u.string = texts.back().data();
    }
    mpv_node_list optionList{int(k), optionValues.data(), optionKeys.data()};
    const QByteArray address = url.isLocalFile() ? url.toLocalFile().toUtf8() : url.toEncoded();

    entryGuard_->expect(address);

    char name[] = "loadfile", replace[] = "replace";
    char keyName[] = "name", keyUrl[] = "url", keyFlags[] = "flags", keyOptions[] = "options";
    mpv_node values[4];
    values[0].format = MPV_FORMAT_STRING;
    values[0].u.string = name;
    values[1].format = MPV_FORMAT_STRING;
    values[1].u.string = const_cast<char *>(address.constData());
    values[2].format = MPV_FORMAT_STRING;
    values[2].u.string = replace;
    values[3].format = MPV_FORMAT_NODE_MAP;
    values[3].u.list = &optionList;
    char *keys[] = {keyName, keyUrl, keyFlags, keyOptions};
    mpv_node_list commandList{4, values, keys};
    mpv_node command;
    command.format = MPV_FORMAT_NODE_MAP;
    command.u.list = &commandList;
    if (const int error = mpv_command_node(mpv_, &command, nullptr); error < 0)
        fail(QString::fromUtf8(mpv_error_string(error)));
}

void MpvPlayer::stop()
{
    loaded_ = false;
    endSignalled_ = true;
    if (!mpv_)
        return;
    const char *command[] = {"stop", nullptr};
    mpv_command(mpv_, command);
}

void MpvPlayer::play()
{
    if (mpv_)
        mpv_set_property_string(mpv_, "pause", "no");
}

void MpvPlayer::pause()
{
    if (mpv_)
        mpv_set_property_string(mpv_, "pause", "yes");
}

void MpvPlayer::seek(double target)
{
    if (!mpv_ || !loaded_ || !std::isfinite(target))
        return;
    target = std::max(0.0, target);
    if (duration_ > 0)
        target = std::min(target, duration_);
    const QByteArray where = seconds(target);
    const char *command[] = {"seek", where.constData(), "absolute+exact", nullptr};
    // Asynchronous: a seek in a network stream may wait on the connection.
    mpv_command_async(mpv_, 0, command);
    position_ = target;
    endSignalled_ = false;
    drawnSinceRestart_ = false;
}

void MpvPlayer::seekBy(double delta)
{
    if (std::isfinite(delta))
        seek(position_ + delta);
}

void MpvPlayer::setMuted(bool muted)
{
    if (mpv_)
        mpv_set_property_string(mpv_, "mute", muted ? "yes" : "no");
}

void MpvPlayer::setVideoGravity(VideoGravity gravity)
{
    gravity_ = gravity;
    if (mpv_)
        mpv_set_property_string(mpv_, "panscan", gravity == VideoGravity::Fill ? "1.0" : "0.0");
    renderFrame();
}

void MpvPlayer::setFrameSize(QSize size)
{
    if (size == frameSize_)
        return;
    frameSize_ = size;
    renderFrame();
}

QSize MpvPlayer::targetSize() const
{
    if (frameSize_.isValid() && !frameSize_.isEmpty())
        return frameSize_;
    return videoSize_;
}

int MpvPlayer::droppedFrames() const
{
    int64_t count = 0;
    if (mpv_)
        mpv_get_property(mpv_, "frame-drop-count", MPV_FORMAT_INT64, &count);
    return int(count);
}

void MpvPlayer::renderFrame(bool redraw)
{
    if (!redraw)
        renderQueued_ = false;
    if (!render_)
        return;
    const uint64_t flags = mpv_render_context_update(render_);
    // A frame that came before its size is drawn as soon as the size arrives.
    const bool newFrame = (flags & MPV_RENDER_UPDATE_FRAME) || framePending_ || redraw;
    if (!newFrame && frame_.isNull())
        return;
    const QSize size = targetSize();
    framePending_ = newFrame && size.isEmpty();
    if (size.isEmpty())
        return;
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    int pixels[2] = {size.width(), size.height()};
    size_t stride = size_t(frame_.bytesPerLine());
    char format[] = "bgr0";
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, pixels},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0)
        return;
    if (newFrame && loaded_)
        drawnSinceRestart_ = true;
    if (newFrame && loaded_ && ++framesSinceLoad_ == 1)
        emit firstFrame();
    emit frameChanged();
}

void MpvPlayer::drainEvents()
{
    eventsQueued_ = false;
    while (mpv_) {
        const mpv_event *event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        lastError_ = QString::fromUtf8(message->text).trimmed();
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        loaded_ = true;
        mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
        emit loaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // libmpv waits only briefly for a frame to be drawn and then keeps it as its current one,
        // no longer announced. On a busy machine that can be the only frame after a paused load
        // or seek; by this event it has reached libmpv, so it is drawn from there.
        if (!drawnSinceRestart_)
            renderFrame(true);
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            loaded_ = false;
            fail(QString::fromUtf8(mpv_error_string(end->error)));
        } else if (end->reason == MPV_END_FILE_REASON_EOF && !endSignalled_) {
            endSignalled_ = true;
            emit ended();
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        if (property->format == MPV_FORMAT_NONE) {
            // No video (between files, or sound alone): no size to draw at.
            if (event.reply_userdata == kVideoWidth || event.reply_userdata == kVideoHeight)
                videoSize_ = QSize();
            break;
        }
        switch (event.reply_userdata) {
        case kTimePos:
            if (const double value = *static_cast<double *>(property->data); std::isfinite(value)) {
                position_ = value;
                emit positionChanged(value);
            }
            break;
        case kDuration:
            if (const double value = *static_cast<double *>(property->data); std::isfinite(value) && value != duration_) {
                duration_ = value;
                emit durationChanged(value);
            }
            break;
        case kPause:
            if (const bool value = *static_cast<int *>(property->data); value != paused_) {
                paused_ = value;
                emit pausedChanged(value);
            }
            break;
        case kVideoWidth:
        case kVideoHeight: {
            const int value = int(*static_cast<int64_t *>(property->data));
            if (event.reply_userdata == kVideoWidth)
                videoSize_.setWidth(value);
            else
                videoSize_.setHeight(value);
            if (framePending_ && !targetSize().isEmpty())
                renderFrame();
            break;
        }
        case kEofReached:
            if (*static_cast<int *>(property->data) && loaded_ && !endSignalled_) {
                endSignalled_ = true;
                emit ended();
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::fail(const QString &detail)
{
    QString message = QStringLiteral("Cannot play %1: %2").arg(url_.toDisplayString(), detail);
    if (!lastError_.isEmpty())
        message += QStringLiteral(" (%1)").arg(lastError_);
    emit failed(message);
}

} // namespace lumo
