// The player over libmpv against a bare libmpv harness on the same file: open to the first frame,
// a quality switch to the first frame at the same position, and resident memory after four
// episodes played one after the other. Needs LUMO_SANDBOX_MEDIA (the generated sample media).
#include "platform/media/MpvPlayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <clocale>
#include <functional>

namespace {

/// Every player here draws at this size, as a widget of it would ask.
const QSize kFrameSize(854, 480);

QString media(const char *quality)
{
    return qEnvironmentVariable("LUMO_SANDBOX_MEDIA") + QStringLiteral("/video/video-%1.mp4").arg(QLatin1String(quality));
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
void BM_BareMpvOpenToFirstFrame(benchmark::State &state)
{
    const QByteArray file = media("480p").toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        mpv_handle *mpv = mpv_create();
        for (const char *option : {"vo=libmpv", "ao=null", "hwdec=no", "config=no", "sid=no", "idle=yes", "load-scripts=no", "ytdl=no"}) {
            const QByteArray pair(option);
            const int eq = pair.indexOf('=');
            mpv_set_option_string(mpv, pair.left(eq).constData(), pair.mid(eq + 1).constData());
        }
        mpv_initialize(mpv);
        mpv_render_param create[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context *render = nullptr;
        mpv_render_context_create(&render, mpv, create);
        QImage frame(kFrameSize, QImage::Format_RGB32);
        state.ResumeTiming();
        const char *load[] = {"loadfile", file.constData(), nullptr};
        mpv_command(mpv, load);
        bool drawn = false;
        QDeadlineTimer deadline(10000);
        while (!drawn && !deadline.hasExpired()) {
            mpv_wait_event(mpv, 0.001);
            if (mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME) {
                int size[2] = {frame.width(), frame.height()};
                size_t stride = size_t(frame.bytesPerLine());
                int block = 0;
                char format[] = "bgr0";
                mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size}, {MPV_RENDER_PARAM_SW_FORMAT, format},
                                             {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
                                             {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block}, {MPV_RENDER_PARAM_INVALID, nullptr}};
                drawn = mpv_render_context_render(render, params) >= 0;
            }
        }
        state.PauseTiming();
        if (!drawn)
            state.SkipWithError("no frame");
        mpv_render_context_free(render);
        mpv_terminate_destroy(mpv);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMpvOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlayerOpenToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<lumo::MpvPlayer>(lumo::MpvPlayer::Config{QStringLiteral("null")});
        // The player's widget hands it its size before anything plays, as the bare harness has one.
        player->setFrameSize(kFrameSize);
        state.ResumeTiming();
        player->load(QUrl::fromLocalFile(media("480p")));
        if (!spinUntil([&] { return player->framesSinceLoad() > 0; }))
            state.SkipWithError("no frame");
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlayerQualitySwitchToFirstFrame(benchmark::State &state)
{
    lumo::MpvPlayer player(lumo::MpvPlayer::Config{QStringLiteral("null")});
    player.setFrameSize(kFrameSize);
    player.load(QUrl::fromLocalFile(media("480p")), lumo::MediaLoadOptions{2.0, false, {}});
    spinUntil([&] { return player.framesSinceLoad() > 0; });
    bool low = true;
    for (auto _ : state) {
        lumo::MediaLoadOptions at;
        at.startSeconds = 3.0;
        player.load(QUrl::fromLocalFile(media(low ? "240p" : "480p")), at);
        if (!spinUntil([&] { return player.framesSinceLoad() > 0; }))
            state.SkipWithError("no frame");
        low = !low;
    }
}
BENCHMARK(BM_PlayerQualitySwitchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResidentMemoryAfterFourEpisodes(benchmark::State &state)
{
    for (auto _ : state) {
        double afterFirst = 0, afterLast = 0;
        for (int episode = 0; episode < 4; ++episode) {
            lumo::MpvPlayer player(lumo::MpvPlayer::Config{QStringLiteral("null")});
            lumo::MediaLoadOptions nearEnd;
            nearEnd.startSeconds = 4.5;
            player.load(QUrl::fromLocalFile(media(episode % 2 ? "360p" : "480p")), nearEnd);
            bool ended = false;
            QObject::connect(&player, &lumo::MediaPlayer::ended, [&] { ended = true; });
            spinUntil([&] { return ended; });
            const double rss = residentMegabytes();
            if (episode == 0)
                afterFirst = rss;
            afterLast = rss;
        }
        state.counters["rss_after_first_MB"] = afterFirst;
        state.counters["rss_after_fourth_MB"] = afterLast;
        state.counters["growth_pct"] = afterFirst > 0 ? 100.0 * (afterLast - afterFirst) / afterFirst : 0;
    }
}
BENCHMARK(BM_ResidentMemoryAfterFourEpisodes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariable("LUMO_SANDBOX_MEDIA").isEmpty()) {
        fprintf(stderr, "LUMO_SANDBOX_MEDIA must name the sample media folder\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
