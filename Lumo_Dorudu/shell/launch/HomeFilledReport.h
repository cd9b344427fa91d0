#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace lumo {

class MovieCollectionViewCell;

/// Start-up timing for benchmarks: watches the home screen and, once its sections are laid out
/// and every poster cell on screen has been painted with its image, prints one line
/// "home filled after N ms (M ms after main)" and quits. N counts from the process's start as
/// the kernel recorded it, M from the first statement of main. Gives up after `timeoutMs` with
/// "home not filled after N ms" on standard error and exit code 1.
class HomeFilledReport : public QObject {
    Q_OBJECT

public:
    /// `sinceMain` was started as the first statement of main.
    HomeFilledReport(const QElapsedTimer &sinceMain, int timeoutMs, QObject *parent = nullptr);
    ~HomeFilledReport() override;

    /// Starts watching (every widget's paint events, through an application event filter).
    void start();

    /// Whether the home is filled now: a tab bar with the home, its table shown with sections,
    /// at least one poster strip on screen, and each poster cell on screen painted with its image
    /// (a title without a poster address has nothing to wait for).
    bool isFilled() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    bool posterDrawn(const MovieCollectionViewCell *cell) const;
    qint64 elapsedMs() const;

    QElapsedTimer m_sinceMain;
    QTimer m_timeout;
    /// Image view -> cache key of the image it last painted.
    QHash<const QObject *, qint64> m_painted;
    bool m_checkQueued = false;
    bool m_done = false;
};

/// Milliseconds since this process started, from its start time in /proc/self/stat (resolution
/// one clock tick, usually 10 ms, rounded towards earlier); -1 when that cannot be read.
qint64 msSinceProcessStart();

} // namespace lumo
