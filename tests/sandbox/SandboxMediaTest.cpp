// The generated sample media (sandbox/media/make-media.sh), reached the way the application
// reaches it: addresses from the service's replies, videos and the live stream opened with
// libmpv, subtitles and posters fetched over HTTP. Broken ffmpeg or ImageMagick output fails here.
// Runs on the folder named by LUMO_SANDBOX_MEDIA, which ./test.sh generates and sets.
#include "MediaInfoReply.h"
#include "support/sandbox/SandboxProcess.h"

#include "catalogue/CatalogueReplies.h"
#include "core/network/LumoDoruduEndpoint.h"
#include "core/network/NetworkEngine.h"
#include "core/remoteconfig/FirebaseManager.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <mpv/client.h>

#include <clocale>
#include <memory>
#include <optional>
#include <string>

using namespace lumo;
using namespace lumo::test;

namespace {

/// What libmpv made of an address, played through to its end.
struct Playback {
    bool loaded = false;      // MPV_EVENT_FILE_LOADED came
    double duration = 0;
    qint64 videoHeight = 0;   // of the first video track; 0 when there is none
    double endPosition = -1;  // where playback stopped at the end of the stream
    double livePlayed = 0;    // seconds of a live stream played (playWithMpv's `liveSeconds`)
    std::string failure;      // mpv's warnings, and why it stopped when it did not reach the end
};

/// Plays `url` through to its end; with `liveSeconds`, a live stream until that much of it has
/// played (it has no end).
Playback playWithMpv(const QString &url, double liveSeconds = 0)
{
    // libmpv refuses to start under a locale whose decimal separator is not ".".
    std::setlocale(LC_NUMERIC, "C");
    Playback out;
    std::unique_ptr<mpv_handle, decltype(&mpv_terminate_destroy)> handle(mpv_create(), &mpv_terminate_destroy);
    if (!handle) {
        out.failure = "mpv_create failed";
        return out;
    }
    mpv_handle *mpv = handle.get();
    // Fast playback with keep-open: a cut-off or undecodable stream reaches its end early and
    // stays there, where its position can be read.
    for (const auto &[name, value] :
         {std::pair{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}, {"ytdl", "no"}, {"load-scripts", "no"},
          {"config", "no"}, {"network-timeout", "10"}, {"keep-open", "yes"}, {"speed", "100"},
          {"audio-pitch-correction", "no"}})
        mpv_set_option_string(mpv, name, value);
    mpv_request_log_messages(mpv, "warn");
    if (const int error = mpv_initialize(mpv); error < 0) {
        out.failure = std::string("mpv_initialize: ") + mpv_error_string(error);
        return out;
    }
    mpv_observe_property(mpv, 0, "eof-reached", MPV_FORMAT_FLAG);
    if (liveSeconds > 0)
        mpv_observe_property(mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    std::optional<double> firstPosition;
    const QByteArray address = url.toUtf8();
    const char *command[] = {"loadfile", address.constData(), nullptr};
    mpv_command(mpv, command);

    std::string log;
    // Live playback runs at the pace the channel airs.
    const QDeadlineTimer deadline(liveSeconds > 0 ? 20000 + qint64(liveSeconds * 2000) : 20000);
    while (!deadline.hasExpired()) {
        const mpv_event *event = mpv_wait_event(mpv, double(deadline.remainingTime()) / 1000.0);
        switch (event->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *message = static_cast<const mpv_event_log_message *>(event->data);
            log += std::string("[") + message->prefix + "] " + message->text;
            break;
        }
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<const mpv_event_end_file *>(event->data);
            out.failure = std::string("playback ended (reason ") + std::to_string(end->reason) + ", "
                          + mpv_error_string(end->error) + ")\n" + log;
            return out;
        }
        case MPV_EVENT_FILE_LOADED: {
            out.loaded = true;
            mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &out.duration);
            qint64 tracks = 0;
            mpv_get_property(mpv, "track-list/count", MPV_FORMAT_INT64, &tracks);
            for (qint64 k = 0; k < tracks && out.videoHeight == 0; ++k) {
                const QByteArray track = "track-list/" + QByteArray::number(k);
                char *type = mpv_get_property_string(mpv, track + "/type");
                if (type && std::string(type) == "video")
                    mpv_get_property(mpv, track + "/demux-h", MPV_FORMAT_INT64, &out.videoHeight);
                mpv_free(type);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            if (out.loaded && property->format == MPV_FORMAT_DOUBLE) {
                const double position = *static_cast<double *>(property->data);
                if (!firstPosition)
                    firstPosition = position;
                out.livePlayed = position - *firstPosition;
                if (out.livePlayed >= liveSeconds) {
                    out.failure = log;
                    return out;
                }
                break;
            }
            if (out.loaded && property->format == MPV_FORMAT_FLAG && *static_cast<int *>(property->data)) {
                mpv_get_property(mpv, "time-pos", MPV_FORMAT_DOUBLE, &out.endPosition);
                out.failure = log;
                return out;
            }
            break;
        }
        default:
            break;
        }
    }
    out.failure = "no end in time\n" + log;
    return out;
}

class SandboxMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString media = test::sampleMediaFolder();
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), test::kSampleMediaMissing);
        // The service serves DATA/media when no other folder is named; the link puts the generated
        // set there without copying it.
        ASSERT_TRUE(QFile::link(QFileInfo(media).absoluteFilePath(), sandbox.mediaDir()));
        ASSERT_TRUE(sandbox.start()) << sandbox.output().toStdString();
        DefaultsStore::install(&store);
        qputenv("LUMO_REMOTE_CONFIG_URL", (sandbox.base() + "remote-config").toUtf8());
        RemoteConfig::shared().reset();
        std::optional<std::optional<NetworkError>> fetched;
        FirebaseManager::shared().fetchRemoteConfig([&](std::optional<NetworkError> error) { fetched = error; });
        ASSERT_TRUE(waitUntil([&] { return fetched.has_value(); }));
        ASSERT_FALSE(fetched->has_value());
        ASSERT_EQ(UserManager::shared().host(), sandbox.base());
    }

    void TearDown() override
    {
        DefaultsStore::install(nullptr);
        RemoteConfig::shared().reset();
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
    }

    template <class T>
    T ok(const LumoDoruduEndpoint &endpoint)
    {
        std::optional<Result<T>> result;
        NetworkEngine::request<T>(endpoint, [&](Result<T> r) { result.emplace(std::move(r)); });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 20000)) << "no completion";
        EXPECT_TRUE(result && result->isSuccess())
            << endpoint.tag() << ": " << (result ? rawValue(result->error()).toStdString() : "");
        return result && result->isSuccess() ? std::move(*result).value() : T{};
    }

    void expectPlayable(const QString &url, qint64 expectedHeight)
    {
        SCOPED_TRACE(url.toStdString());
        const Playback playback = playWithMpv(url);
        ASSERT_TRUE(playback.loaded) << playback.failure;
        EXPECT_GT(playback.duration, 0);
        EXPECT_GE(playback.endPosition, playback.duration - 0.5)
            << "playback stopped early, at " << playback.endPosition << " of " << playback.duration << " s\n"
            << playback.failure;
        if (expectedHeight > 0)
            EXPECT_EQ(playback.videoHeight, expectedHeight);
        else
            EXPECT_GT(playback.videoHeight, 0) << "no video track";
    }

    SandboxProcess sandbox;
    MemoryDefaultsStore store;
};

TEST_F(SandboxMediaTest, FilmAndEpisodeMediaIsWhatAViewerNeeds)
{
    struct TitleCase {
        const char *what;
        qint64 id;
        bool series;
    };
    const TitleCase titles[] = {{"film", 23, false}, {"episode", 61, true}};
    struct CueFormat {
        const char *name;
        std::optional<QString> MediaInfoReply::Quality::*address;
        QRegularExpression firstCue;  // captures the cue's start and end
    };
    const CueFormat formats[] = {
        {"SubRip", &MediaInfoReply::Quality::srt,
         QRegularExpression(R"(^1\r?\n(\d\d:\d\d:\d\d,\d{3}) --> (\d\d:\d\d:\d\d,\d{3})\r?\n\S[^\r\n]*\r?\n)")},
        {"WebVTT", &MediaInfoReply::Quality::webvtt,
         QRegularExpression(R"(^WEBVTT[^\r\n]*\r?\n\r?\n(?:[^\r\n]*\r?\n)?(\d\d:\d\d:\d\d\.\d{3}) --> )"
                            R"((\d\d:\d\d:\d\d\.\d{3})[^\r\n]*\r?\n\S[^\r\n]*\r?\n)")}};
    static const QRegularExpression heightInName(QStringLiteral("^(\\d+)p$"));

    for (const TitleCase &title : titles) {
        SCOPED_TRACE(title.what);
        const Movie movie = ok<Movie>(LumoDoruduEndpoint::fetchMovie{title.id});
        ASSERT_EQ(movie.isSeriesTitle(), title.series);

        LumoDoruduEndpoint::fetchMovieQualites request{title.id, std::nullopt, std::nullopt};
        if (title.series) {
            ASSERT_TRUE(movie.seasons && !movie.seasons->empty());
            const Movie::MovieSeason &season = movie.seasons->front();
            ASSERT_FALSE(season.episodeList().empty());
            request.seasonId = season.id;
            request.key = season.episodeList().front().mediaKey();
        }
        const auto info = ok<MediaInfoReply>(request);
        ASSERT_GE(info.data.size(), 2u);
        QStringList subtitlesChecked;  // qualities may share their subtitle files
        for (const MediaInfoReply::Quality &quality : info.data) {
            SCOPED_TRACE(quality.type.value_or("(no type)").toStdString());
            ASSERT_TRUE(quality.url.has_value());
            const auto named = heightInName.match(quality.type.value_or(QString()));
            expectPlayable(*quality.url, named.hasMatch() ? named.captured(1).toLongLong() : 0);

            for (const CueFormat &format : formats) {
                SCOPED_TRACE(format.name);
                const std::optional<QString> &address = quality.*format.address;
                ASSERT_TRUE(address.has_value());
                if (subtitlesChecked.contains(*address))
                    continue;
                subtitlesChecked << *address;
                const HttpReply reply = httpGet(*address, false);
                EXPECT_EQ(reply.status, 200) << address->toStdString();
                const QString text = QString::fromUtf8(reply.body);
                const auto cue = format.firstCue.match(text);
                EXPECT_TRUE(cue.hasMatch()) << "no well-formed first cue in:\n" << text.left(100).toStdString();
                if (cue.hasMatch()) {
                    EXPECT_LT(cue.captured(1), cue.captured(2)) << "the first cue ends before it starts";
                }
            }
        }

        ASSERT_TRUE(movie.poster.has_value());
        const HttpReply poster = httpGet(*movie.poster, false);
        EXPECT_EQ(poster.status, 200) << movie.poster->toStdString();
        QImage image;
        EXPECT_TRUE(image.loadFromData(poster.body)) << movie.poster->toStdString() << " is no image";
        EXPECT_FALSE(image.size().isEmpty());
    }
}

TEST_F(SandboxMediaTest, LiveChannelKeepsPlayingPastTheEndOfItsRecording)
{
    const auto groups = ok<TVReply>(LumoDoruduEndpoint::fetchTV{});
    ASSERT_FALSE(groups.empty());
    ASSERT_FALSE(groups.front().channelList().empty());
    const std::optional<QUrl> stream = groups.front().channelList().front().streamUrl();
    ASSERT_TRUE(stream.has_value());
    // The recording lasts 8 s; a live channel goes on, its picture with it.
    const Playback playback = playWithMpv(stream->toString(), 12);
    EXPECT_TRUE(playback.loaded) << playback.failure;
    EXPECT_GE(playback.livePlayed, 12) << playback.failure;
    EXPECT_GT(playback.videoHeight, 0) << "no video track";
}

} // namespace
