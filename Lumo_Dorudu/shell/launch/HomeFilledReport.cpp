#include "shell/launch/HomeFilledReport.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/home/HomeViewController.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"
#include "shell/root/MainTabbarController.h"
#include "shell/root/RootLookups.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <ctime>
#include <unistd.h>
#endif

namespace lumo {

qint64 msSinceProcessStart()
{
#ifdef Q_OS_LINUX
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name (field 2) is in parentheses and may hold spaces: count from after it.
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    constexpr int kStartTime = 22 - 3; // field 22, counted from field 3
    if (fields.size() <= kStartTime)
        return -1;
    bool ok = false;
    const qulonglong ticks = fields.at(kStartTime).toULongLong(&ok);
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The start time is in clock ticks since boot, the clock CLOCK_BOOTTIME reads.
    if (!ok || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs - qint64(ticks * 1000 / qulonglong(hz));
#else
    return -1;
#endif
}

HomeFilledReport::HomeFilledReport(const QElapsedTimer &sinceMain, int timeoutMs, QObject *parent)
    : QObject(parent), m_sinceMain(sinceMain)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        QTextStream(stderr) << "home not filled after " << elapsedMs() << " ms\n";
        QCoreApplication::exit(1);
    });
}

HomeFilledReport::~HomeFilledReport()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void HomeFilledReport::start()
{
    qApp->installEventFilter(this);
    m_timeout.start();
}

qint64 HomeFilledReport::elapsedMs() const
{
    const qint64 sinceStart = msSinceProcessStart();
    return sinceStart >= 0 ? sinceStart : m_sinceMain.elapsed();
}

bool HomeFilledReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_done)
        return false;
    if (const auto *image = qobject_cast<const ui::ImageView *>(watched))
        m_painted.insert(watched, image->image().cacheKey());
    // Check once the whole paint pass is over, so what is checked is on screen.
    if (!m_checkQueued) {
        m_checkQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_checkQueued = false;
            check();
        }, Qt::QueuedConnection);
    }
    return false;
}

void HomeFilledReport::check()
{
    if (m_done || !isFilled())
        return;
    m_done = true;
    m_timeout.stop();
    qApp->removeEventFilter(this);
    QTextStream(stdout) << "home filled after " << elapsedMs() << " ms (" << m_sinceMain.elapsed()
                        << " ms after main)\n";
    // Standard output is a pipe under a benchmark: the line must leave now.
    std::fflush(stdout);
    QCoreApplication::quit();
}

bool HomeFilledReport::posterDrawn(const MovieCollectionViewCell *cell) const
{
    const auto &viewModel = cell->didReceivedSectionMovieDetailsViewModel();
    if (viewModel && !viewModel->posterURL())
        return true;
    const ui::ImageView *view = cell->posterImageView();
    const QImage image = view->image();
    const auto painted = m_painted.constFind(view);
    return !image.isNull() && painted != m_painted.constEnd() && *painted == image.cacheKey();
}

bool HomeFilledReport::isFilled() const
{
    MainTabbarController *tabs = mainTabBarController();
    auto *home = tabs ? tabs->findChild<HomeViewController *>() : nullptr;
    ui::TableView *table = home ? home->homeTableView() : nullptr;
    if (!table || !table->isVisible() || table->numberOfSections() == 0)
        return false;
    int posters = 0;
    for (ui::ReusableCell *row : table->visibleCells()) {
        auto *strip = qobject_cast<HomeTableViewCell *>(row);
        if (!strip || !strip->isVisible() || strip->visibleRegion().isEmpty())
            continue;
        for (ui::ReusableCell *item : strip->collectionView()->visibleCells()) {
            auto *cell = qobject_cast<MovieCollectionViewCell *>(item);
            if (!cell || !cell->isVisible() || cell->visibleRegion().isEmpty())
                continue;
            if (!posterDrawn(cell))
                return false;
            ++posters;
        }
    }
    return posters > 0;
}

} // namespace lumo
