#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace lumo::test {

/// The folders a launched application keeps its files in (its XDG data, config and cache homes).
struct AppHomes {
    QString data;
    QString config;
    QString cache;

    /// `data`, `config` and `cache` under `home`.
    static AppHomes under(const QString &home);
};

/// Launches the application (or what ends in it: a shell, unshare) over folders of its own,
/// offline (its remote configuration, probe and push refuse at once) and drawing offscreen. It
/// keeps what it launched, and ends what still runs when it goes.
class AppLaunches {
public:
    AppLaunches() = default;
    AppLaunches(const AppLaunches &) = delete;
    AppLaunches &operator=(const AppLaunches &) = delete;
    ~AppLaunches();

    QProcess &launch(const AppHomes &homes, const QString &program, const QStringList &arguments,
                     QProcess::ProcessChannelMode channels = QProcess::SeparateChannels);
    /// Ends each launch that still runs, a stopped one too: SIGCONT, kill, then a bounded wait.
    void endAll();
    /// Ends them all and lets them go.
    void clear();
    /// What was launched, oldest first.
    const std::vector<std::unique_ptr<QProcess>> &all() const { return processes_; }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

/// Whether `process` ends within `timeoutMs`, the event loop running meanwhile.
bool ended(QProcess &process, int timeoutMs = 60000);

} // namespace lumo::test
