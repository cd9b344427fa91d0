// The application launched over a data folder whose lock is held by a copy that is quitting: the
// copy that quits hands the folder on to a launch made meanwhile.

#include "shell/launch/Application.h"
#include "shell/launch/SingleInstance.h"
#include "support/ClosedPort.h"
#include "support/Prerequisite.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace lumo::test {
namespace {

#ifdef LUMO_APP_BIN
const QString kAppBinary = QStringLiteral(LUMO_APP_BIN);
#else
const QString kAppBinary;
#endif

class InstanceLockLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LUMO_REQUIRE_PREREQUISITE(QFileInfo(kAppBinary).isExecutable(), "the application's binary");
        ASSERT_TRUE(home.isValid());
        dataHome = home.filePath(QStringLiteral("data"));
        dataFolder = QDir(dataHome).filePath(QString::fromLatin1(kApplicationFolderName));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
    }
    void TearDown() override
    {
        for (auto &process : processes) {
            if (process->state() != QProcess::NotRunning) {
                ::kill(pid_t(process->processId()), SIGCONT);
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    QString lockPath() const { return QDir(dataFolder).filePath(SingleInstance::lockFileName()); }

    /// Starts `program` (the application, or what ends in it) over the data folder, offline (its
    /// services refuse); what it prints on both channels comes in one.
    QProcess &launch(const QString &program, const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LUMO_REMOTE_CONFIG_URL"), closedLocalUrl());
        environment.insert(QStringLiteral("LUMO_PROBE_URL"), closedLocalUrl());
        environment.insert(QStringLiteral("LUMO_PUSH_URL"), closedLocalUrl());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        processes.push_back(std::move(process));
        return *processes.back();
    }
    QProcess &launchApp(const QString &quitAfterSeconds)
    {
        return launch(kAppBinary, {QStringLiteral("--quit-after"), quitAfterSeconds});
    }
    static bool says(QProcess &process, const QByteArray &text) { return process.peek(1 << 20).contains(text); }
    static bool started(QProcess &process)
    {
        return waitUntil([&] { return says(process, "started") || process.state() == QProcess::NotRunning; },
                         60000) &&
               says(process, "started");
    }
    static bool ended(QProcess &process)
    {
        return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    }

    QTemporaryDir home;
    QString dataHome;
    QString dataFolder;
    std::vector<std::unique_ptr<QProcess>> processes;
};

// --- A launch while the running copy quits ---

TEST_F(InstanceLockLaunchTest, ALaunchWhileTheCopyQuitsStartsOnceThatCopyLetsGo)
{
    // A launch taking over a lock file holds the removal guard, and a copy that quits lets go of
    // its lock only once the guard is free. Here the test is that launch: the quit lasts until it
    // lets go of the guard.
    QLockFile guard(lockPath() + QStringLiteral(".rmlock"));
    ASSERT_TRUE(guard.tryLock(0));
    QProcess &quitting = launchApp(QStringLiteral("0"));
    ASSERT_TRUE(started(quitting)) << quitting.readAll().toStdString();

    // As soon as its quit begins it takes no launches, though it still holds the folder.
    QString address = SingleInstance::serverName(dataFolder);
    if (QFileInfo(address).isRelative())
        address = QDir::temp().filePath(address);
    ASSERT_TRUE(
        waitUntil([&] { return !QFileInfo::exists(address) || quitting.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(quitting.state(), QProcess::Running) << quitting.readAll().toStdString();
    ASSERT_TRUE(QFileInfo::exists(lockPath())) << "it let go before its quit stopped taking launches";

    // A launch now waits for the folder, and gets it once the quitting copy lets go.
    QProcess &next = launchApp(QStringLiteral("0"));
    const QByteArray waiting = "Waiting for " + QFile::encodeName(lockPath());
    ASSERT_TRUE(waitUntil([&] { return says(next, waiting) || next.state() == QProcess::NotRunning; }, 60000));
    guard.unlock();
    ASSERT_TRUE(ended(next));
    ASSERT_TRUE(ended(quitting));
    const QByteArray said = next.readAll();
    EXPECT_EQ(next.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("started")) << said.toStdString();
    // Neither brought forward to a copy that was going, nor told that one runs.
    EXPECT_FALSE(said.contains("already running")) << said.toStdString();
    EXPECT_EQ(quitting.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quitting.exitCode(), 0) << quitting.readAll().toStdString();
    // It held the folder, and let go on its own normal exit.
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
}

} // namespace
} // namespace lumo::test
