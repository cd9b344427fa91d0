#include "support/AppLaunches.h"

#include "support/ClosedPort.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QProcessEnvironment>

#include <csignal>

#include <sys/types.h>

namespace lumo::test {

AppHomes AppHomes::under(const QString &home)
{
    const QDir dir(home);
    return {dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config")),
            dir.filePath(QStringLiteral("cache"))};
}

AppLaunches::~AppLaunches() { endAll(); }

QProcess &AppLaunches::launch(const AppHomes &homes, const QString &program, const QStringList &arguments,
                              QProcess::ProcessChannelMode channels)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), homes.data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homes.config);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), homes.cache);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LUMO_REMOTE_CONFIG_URL"), closedLocalUrl());
    environment.insert(QStringLiteral("LUMO_PROBE_URL"), closedLocalUrl());
    environment.insert(QStringLiteral("LUMO_PUSH_URL"), closedLocalUrl());
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(channels);
    process->start(program, arguments);
    processes_.push_back(std::move(process));
    return *processes_.back();
}

void AppLaunches::endAll()
{
    for (auto &process : processes_) {
        if (process->state() != QProcess::NotRunning) {
            ::kill(pid_t(process->processId()), SIGCONT);
            process->kill();
            process->waitForFinished(10000);
        }
    }
}

void AppLaunches::clear()
{
    endAll();
    processes_.clear();
}

bool ended(QProcess &process, int timeoutMs)
{
    return waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
}

} // namespace lumo::test
