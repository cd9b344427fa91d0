// The player over libmpv against a bare libmpv harness on the same file: open to the first frame,
// a quality switch to the first frame at the same position, and resident memory after four
// episodes played one after the other. Needs LUMO_SANDBOX_MEDIA (the generated sample media).
#include "BenchIterations.h"

#include "platform/download/DocumentsFolder.h"
#include "platform/media/MpvPlayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>

namespace {

/// The exit status of a run without the sample media that need not fail (CTest's SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

/// Every player here draws at this size, as a widget of it would ask.
const QSize kFrameSize(854, 480);

QString mediaFolder()
{
    return qEnvironmentVariable("LUMO_SANDBOX_MEDIA") + QStringLiteral("/video");
}

QString media(const char *quality)
{
    return mediaFolder() + QStringLiteral("/video-%1.mp4").arg(QLatin1String(quality));
}

/// The samples play as a download does: files of the viewer's own documents folder (main() points
/// it at them), which the address rule lets the player open, unlike a local file from the service.
lumo::MediaLoadOptions ownFile(double startSeconds = 0)
{
    lumo::MediaLoadOptions options;
    options.startSeconds = startSeconds;
    options.origin = lumo::net::AddressOrigin::OwnFile;
    return options;
}

/// Runs the event loop until `done`, sleeping while nothing happens, as the application's loop
/// does (a busy loop would take a core from libmpv's own threads and slow what is measured).
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.setInterval(5);
    wake.start();
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// Loads `file` as the viewer's own and runs the event loop until its first frame; when none
/// comes, `why` says why (the player's failure, else the time limit).
bool loadToFirstFrame(lumo::MediaPlayer &player, const QString &file, const lumo::MediaLoadOptions &options, std::string &why)
{
    QObject context;
    QObject::connect(&player, &lumo::MediaPlayer::failed, &context, [&why](const QString &message) { why = message.toStdString(); });
    why.clear();
    player.load(QUrl::fromLocalFile(file), options);
    const bool drawn = spinUntil([&] { return player.framesSinceLoad() > 0 || !why.empty(); });
    if (!drawn && why.empty())
        why = "no frame within the time limit";
    return why.empty();
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

/// The bare harness: libmpv with the software renderer, polled on this thread; like the player,
/// without the scripts libmpv would otherwise load.
class BareMpv {
public:
    BareMpv()
    {
        for (const char *option : {"vo=libmpv", "ao=null", "hwdec=no", "config=no", "sid=no", "idle=yes", "load-scripts=no", "ytdl=no"}) {
            const QByteArray pair(option);
            const int eq = pair.indexOf('=');
            mpv_set_option_string(m_mpv, pair.left(eq).constData(), pair.mid(eq + 1).constData());
        }
        mpv_initialize(m_mpv);
        mpv_render_param create[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_create(&m_render, m_mpv, create);
    }
    ~BareMpv()
    {
        mpv_render_context_free(m_render);
        mpv_terminate_destroy(m_mpv);
    }
    BareMpv(const BareMpv &) = delete;
    BareMpv &operator=(const BareMpv &) = delete;

    /// Loads `file` from `start` seconds and renders until its first frame is drawn.
    bool loadToFirstFrame(const QString &file, double start = 0)
    {
        const QByteArray path = file.toUtf8();
        const QByteArray options = "start=" + QByteArray::number(start);
        const char *load[] = {"loadfile", path.constData(), "replace", options.constData(), nullptr};
        if (mpv_command(m_mpv, load) < 0)
            return false;
        // Frames of the file being replaced may still be announced: only a frame announced after
        // the new file has loaded counts (its first frame is decoded after that).
        bool loaded = false;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            // A frame of the replaced file is still drawn, as the player draws it: libmpv holds
            // its playback until an announced frame is drawn.
            const bool wasLoaded = loaded;
            loaded = mpv_wait_event(m_mpv, 0.001)->event_id == MPV_EVENT_FILE_LOADED || loaded;
            if (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) {
                int size[2] = {m_frame.width(), m_frame.height()};
                size_t stride = size_t(m_frame.bytesPerLine());
                int block = 0;
                char format[] = "bgr0";
                mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size}, {MPV_RENDER_PARAM_SW_FORMAT, format},
                                             {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, m_frame.bits()},
                                             {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block}, {MPV_RENDER_PARAM_INVALID, nullptr}};
                if (mpv_render_context_render(m_render, params) >= 0 && wasLoaded)
                    return true;
            }
        }
        return false;
    }

private:
    mpv_handle *m_mpv = mpv_create();
    mpv_render_context *m_render = nullptr;
    QImage m_frame{kFrameSize, QImage::Format_RGB32};
};

void BM_BareMpvOpenToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto mpv = std::make_unique<BareMpv>();
        state.ResumeTiming();
        const bool drawn = mpv->loadToFirstFrame(media("480p"));
        state.PauseTiming();
        mpv.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("no frame");
            break;
        }
    }
}
BENCHMARK(BM_BareMpvOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(benchIterations(10));

/// The same switch as the player's below: the other quality, from where the film stood.
void BM_BareMpvQualitySwitchToFirstFrame(benchmark::State &state)
{
    BareMpv mpv;
    if (!mpv.loadToFirstFrame(media("480p"), 2.0)) {
        state.SkipWithError("no frame");
        return;
    }
    bool low = true;
    for (auto _ : state) {
        if (!mpv.loadToFirstFrame(media(low ? "240p" : "480p"), 3.0)) {
            state.SkipWithError("no frame");
            break;
        }
        low = !low;
    }
}
BENCHMARK(BM_BareMpvQualitySwitchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(benchIterations(10));

void BM_PlayerOpenToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<lumo::MpvPlayer>(lumo::MpvPlayer::Config{QStringLiteral("null")});
        // The player's widget hands it its size before anything plays, as the bare harness has one.
        player->setFrameSize(kFrameSize);
        state.ResumeTiming();
        std::string why;
        const bool drawn = loadToFirstFrame(*player, media("480p"), ownFile(), why);
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_PlayerOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(benchIterations(10));

void BM_PlayerQualitySwitchToFirstFrame(benchmark::State &state)
{
    lumo::MpvPlayer player(lumo::MpvPlayer::Config{QStringLiteral("null")});
    player.setFrameSize(kFrameSize);
    std::string why;
    if (!loadToFirstFrame(player, media("480p"), ownFile(2.0), why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    bool low = true;
    for (auto _ : state) {
        if (!loadToFirstFrame(player, media(low ? "240p" : "480p"), ownFile(3.0), why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        low = !low;
    }
}
BENCHMARK(BM_PlayerQualitySwitchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(benchIterations(10));

void BM_ResidentMemoryAfterFourEpisodes(benchmark::State &state)
{
    for (auto _ : state) {
        double afterFirst = 0, afterLast = 0;
        for (int episode = 0; episode < 4; ++episode) {
            lumo::MpvPlayer player(lumo::MpvPlayer::Config{QStringLiteral("null")});
            bool ended = false;
            std::string why;
            QObject::connect(&player, &lumo::MediaPlayer::ended, [&] { ended = true; });
            QObject::connect(&player, &lumo::MediaPlayer::failed, [&](const QString &message) { why = message.toStdString(); });
            player.load(QUrl::fromLocalFile(media(episode % 2 ? "360p" : "480p")), ownFile(4.5));
            if (!spinUntil([&] { return ended || !why.empty(); }) || !ended) {
                state.SkipWithError(why.empty() ? "the episode did not end within the time limit" : why.c_str());
                break;
            }
            const double rss = residentMegabytes();
            if (episode == 0)
                afterFirst = rss;
            afterLast = rss;
        }
        if (state.error_occurred())
            break;
        state.counters["rss_after_first_MB"] = afterFirst;
        state.counters["rss_after_fourth_MB"] = afterLast;
        state.counters["growth_pct"] = afterFirst > 0 ? 100.0 * (afterLast - afterFirst) / afterFirst : 0;
    }
}
BENCHMARK(BM_ResidentMemoryAfterFourEpisodes)->Unit(benchmark::kMillisecond)->Iterations(benchIterations(1));

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (!QFileInfo::exists(qEnvironmentVariable("LUMO_SANDBOX_MEDIA") + QStringLiteral("/.media-v1"))) {
        fprintf(stderr, "LUMO_SANDBOX_MEDIA must name the sample media folder (sandbox/media/make-media.sh)\n");
        // As a test without its prerequisites: skipped when run by hand, failed under ./test.sh and CI.
        for (const char *required : {"CI", "LUMO_REQUIRE_PREREQUISITES"}) {
            const QByteArray value = qgetenv(required).trimmed().toLower();
            if (!value.isEmpty() && value != "0" && value != "false")
                return 1;
        }
        return kSkipped;
    }
    lumo::download::setDocumentsFolder(mediaFolder());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
