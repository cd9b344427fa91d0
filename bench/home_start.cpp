// Time from the application's launch to the home screen filled from the local content service:
// remote configuration, server check, slider and sections fetched, the table laid out and the
// first poster of the first strip drawn. Real timers run, so the load gate's 0.7 s wait and the
// tab bar's 0.5 s reorder are part of the figure, as they are for a viewer.
//
// The local content service is started once on a free port (LUMO_SANDBOX_BIN, else
// ../sandbox/lumo-sandbox next to this program) with posters written into its media folder.

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/home/HomeViewController.h"
#include "platform/device/DeviceInfo.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/lists/TableView.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"
#include "shell/root/MainTabbarController.h"
#include "shell/root/RootLookups.h"
#include "shell/widgets/LumoDoruduView.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <memory>

using namespace lumo;

namespace {

/// Spins the event loop until `done` or `ms` pass.
bool spinUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class LocalService {
public:
    bool start()
    {
        QString bin = qEnvironmentVariable("LUMO_SANDBOX_BIN");
        if (bin.isEmpty())
            bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../sandbox/lumo-sandbox");
        QDir().mkpath(m_dir.path() + QStringLiteral("/media/posters"));
        for (int i = 1; i <= 12; ++i) {
            QImage image(300, 450, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 29) % 360, 160, 200));
            QPainter(&image).drawText(image.rect(), Qt::AlignCenter, QString::number(i));
            image.save(m_dir.path() + QStringLiteral("/media/posters/poster-%1.jpg").arg(i, 2, 10, QChar('0')), "JPG");
        }
        m_process.start(bin, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_dir.path()});
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QString out;
        const bool ready = spinUntil([&] {
            out += QString::fromUtf8(m_process.readAllStandardOutput());
            m_process.readAllStandardError();
            return listening.match(out).hasMatch() || m_process.state() == QProcess::NotRunning;
        }, 20000);
        const auto match = listening.match(out);
        if (!ready || !match.hasMatch())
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

/// Whether the first poster of the first strip is on screen with its image.
bool firstPosterDrawn(HomeViewController *home)
{
    auto *row = qobject_cast<HomeTableViewCell *>(home->homeTableView()->cellForRow({0, 0}));
    auto *cell = row ? qobject_cast<MovieCollectionViewCell *>(row->collectionView()->cellForItem({0, 0})) : nullptr;
    return cell && cell->isVisible() && !cell->posterImageView()->image().isNull();
}

void BM_LaunchToFilledHome(benchmark::State &state)
{
    MemoryDefaultsStore store;
    DefaultsStore::install(&store);
    qputenv("LUMO_REMOTE_CONFIG_URL", (service->base + "remote-config").toUtf8());
    qputenv("LUMO_PROBE_URL", (service->base + "probe").toUtf8());
    QTemporaryDir container;
    int failures = 0;
    for (auto _ : state) {
        RemoteConfig::shared().reset();
        ui::RemoteImageLoader::shared().clearMemoryCache();
        auto delegate = std::make_unique<AppDelegate>();
        delegate->setContainerDirectory(container.path());
        Application::shared().launch(std::move(delegate));
        HomeViewController *home = nullptr;
        const bool filled = spinUntil([&] {
            if (!home)
                if (MainTabbarController *tabs = mainTabBarController())
                    home = tabs->findChild<HomeViewController *>();
            return home && home->homeTableView() && home->homeTableView()->numberOfSections() > 0
                && firstPosterDrawn(home);
        }, 30000);
        state.PauseTiming();
        if (!filled)
            ++failures;
        Application::shared().tearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store.remove(QStringLiteral("host"));
        state.ResumeTiming();
    }
    state.counters["failures"] = failures;
    DefaultsStore::install(nullptr);
}
BENCHMARK(BM_LaunchToFilledHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
