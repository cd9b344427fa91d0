// Time from process start to the home screen filled from the local content service: each
// iteration starts `lumo-dorudu --report-home-filled` (offscreen) and times it from QProcess start
// to its "home filled after N ms" line, which it prints once the sections are laid out and every
// poster on screen has been painted with its image. Remote configuration, server check, slider
// and sections are fetched and real timers run, so the load gate's 0.7 s wait and the tab bar's
// 0.5 s reorder are part of the figure, as they are for a viewer. The program's own figure (from
// the start time the kernel recorded) is the counter app_ms.
//
// BM_HomeFilledCold gives every run fresh cache, data and configuration folders: no stored
// defaults, no posters on disk. BM_HomeFilledWarm reuses one set of folders, primed by a run that
// is not timed, as a viewer's second start would.
//
// The local content service is started once on a free port (LUMO_SANDBOX_BIN, else the one built
// here) with posters written into its media folder; LUMO_APP_BIN overrides the program.

#include "BenchIterations.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// A start under the sanitizers on a busy two-core machine takes several times a quick one.
constexpr int kRunTimeoutMs = 60000;

QString binary(const char *variable, const char *built)
{
    const QString overridden = qEnvironmentVariable(variable);
    return overridden.isEmpty() ? QString::fromUtf8(built) : overridden;
}

class LocalService {
public:
    bool start()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/media/posters"));
        for (int i = 1; i <= 12; ++i) {
            QImage image(300, 450, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 29) % 360, 160, 200));
            QPainter(&image).drawText(image.rect(), Qt::AlignCenter, QString::number(i));
            image.save(m_dir.path() + QStringLiteral("/media/posters/poster-%1.jpg").arg(i, 2, 10, QChar('0')), "JPG");
        }
        // It logs every request to standard error; a pipe nobody reads would fill and stall it.
        m_process.setStandardErrorFile(m_dir.path() + QStringLiteral("/sandbox.log"));
        m_process.start(binary("LUMO_SANDBOX_BIN", LUMO_BENCH_SANDBOX_PATH),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_dir.path()});
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QString out;
        QDeadlineTimer deadline(20000);
        while (!listening.match(out).hasMatch() && m_process.state() != QProcess::NotRunning
               && !deadline.hasExpired()) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            out += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        const auto match = listening.match(out);
        if (!match.hasMatch())
            return false;
        base = match.captured(1) + QLatin1Char('/');
        return true;
    }
    ~LocalService()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QString base;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

LocalService *service = nullptr;

QString lastLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QString::fromUtf8(lines.last());
}

struct Run {
    double seconds = 0; // QProcess start to the reported line
    double appMs = 0;   // the program's own figure
    QString error;
};

/// Starts the program with its user folders under `home` and waits for its report.
Run runOnce(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("LUMO_REMOTE_CONFIG_URL"), service->base + QStringLiteral("remote-config"));
    env.insert(QStringLiteral("LUMO_PROBE_URL"), service->base + QStringLiteral("probe"));
    env.insert(QStringLiteral("LUMO_PUSH_URL"), service->base + QStringLiteral("push/"));

    QDir().mkpath(home);
    QProcess app;
    app.setProcessEnvironment(env);
    app.setStandardErrorFile(home + QStringLiteral("/app.log"));
    static const QRegularExpression filled(QStringLiteral("home filled after (\\d+) ms"));
    Run run;
    QString out;
    QElapsedTimer timer;
    timer.start();
    app.start(binary("LUMO_APP_BIN", LUMO_BENCH_APP_PATH), {QStringLiteral("--report-home-filled")});
    QDeadlineTimer deadline(kRunTimeoutMs);
    std::optional<QRegularExpressionMatch> match;
    while (!deadline.hasExpired()) {
        app.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        out += QString::fromUtf8(app.readAllStandardOutput());
        if (const auto m = filled.match(out); m.hasMatch()) {
            run.seconds = double(timer.nsecsElapsed()) / 1e9;
            match = m;
            break;
        }
        if (app.state() == QProcess::NotRunning)
            break;
    }
    if (match) {
        run.appMs = match->captured(1).toDouble();
    } else if (app.state() == QProcess::NotRunning) {
        run.error = QStringLiteral("lumo-dorudu ended (exit code %1) without a report").arg(app.exitCode());
    } else {
        run.error = QStringLiteral("the home was not filled within %1 s").arg(kRunTimeoutMs / 1000);
    }
    // The program quits after its report; leaving is not part of the figure.
    if (!app.waitForFinished(10000)) {
        app.kill();
        app.waitForFinished(5000);
    }
    if (!run.error.isEmpty())
        run.error += QStringLiteral("; last line of its log: ") + lastLine(home + QStringLiteral("/app.log"));
    return run;
}

void report(benchmark::State &state, const QString &home, bool fresh)
{
    double appMs = 0;
    int index = 0;
    for (auto _ : state) {
        const QString folder = fresh ? home + QStringLiteral("/run-%1").arg(index++) : home;
        const Run run = runOnce(folder);
        if (!run.error.isEmpty()) {
            state.SkipWithError(run.error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(run.seconds);
        appMs += run.appMs;
    }
    state.counters["app_ms"] = benchmark::Counter(appMs, benchmark::Counter::kAvgIterations);
}

void BM_HomeFilledCold(benchmark::State &state)
{
    QTemporaryDir home;
    report(state, home.path(), true);
}
BENCHMARK(BM_HomeFilledCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchIterations(5));

void BM_HomeFilledWarm(benchmark::State &state)
{
    QTemporaryDir home;
    if (const Run prime = runOnce(home.path()); !prime.error.isEmpty()) {
        state.SkipWithError(prime.error.toUtf8().constData());
        return;
    }
    report(state, home.path(), false);
}
BENCHMARK(BM_HomeFilledWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchIterations(5));

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the posters are drawn with text
    LocalService local;
    if (!local.start()) {
        fprintf(stderr, "the local content service did not start\n");
        return 1;
    }
    service = &local;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
