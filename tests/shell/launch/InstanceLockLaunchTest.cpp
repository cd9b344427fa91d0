// The application launched over a data folder whose lock is left behind where it cannot be
// removed, or held by a copy that is quitting. Only a running copy that holds the lock keeps a
// launch from starting: a lock nobody holds never turns the viewer away, and a copy that quits
// hands the folder on to a launch made meanwhile.

#include "shell/launch/Application.h"
#include "shell/launch/SingleInstance.h"
#include "support/AppBinary.h"
#include "support/AppLaunches.h"
#include "support/Prerequisite.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace lumo::test {
namespace {

const QString kAppBinary = appBinary();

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
    void TearDown() override { launches.endAll(); }

    QString lockPath() const { return QDir(dataFolder).filePath(SingleInstance::lockFileName()); }

    /// Starts `program` (the application, or what ends in it) over the data folder, offline (its
    /// services refuse); what it prints on both channels comes in one.
    QProcess &launch(const QString &program, const QStringList &arguments)
    {
        return launches.launch(AppHomes::under(home.path()), program, arguments, QProcess::MergedChannels);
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

    QTemporaryDir home;
    QString dataHome;
    QString dataFolder;
    AppLaunches launches;
};

// --- A lock left behind that cannot be removed ---

class UnremovableLockTest;

/// What a crash or a power cut leaves in the data folder.
struct Leftover {
    const char *name;
    void (*leave)(UnremovableLockTest &);
    friend void PrintTo(const Leftover &leftover, std::ostream *out) { *out << leftover.name; }
};

/// Why the lock left behind cannot be removed or replaced.
struct Unremovable {
    const char *name;
    /// Done here, before the launch.
    void (*prepare)(UnremovableLockTest &);
    /// Shell commands run in the launch's own user and mount namespaces just before the
    /// application, with the data folder as $1: mounts made there go with the launch.
    const char *inNamespaces;
    /// What the console line gives as the reason.
    const char *reason;
    friend void PrintTo(const Unremovable &unremovable, std::ostream *out) { *out << unremovable.name; }
};

class UnremovableLockTest : public InstanceLockLaunchTest,
                            public ::testing::WithParamInterface<std::tuple<Unremovable, Leftover>> {
public:
    /// The shell's status when it could not set the case up.
    static constexpr int kSetUpFailed = 97;

    void SetUp() override
    {
        InstanceLockLaunchTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Root here makes another user's file; the launch's user namespace maps no one but root,
        // so that file is another user's there too.
        LUMO_REQUIRE_PREREQUISITE(::geteuid() == 0 && namespacesWork(),
                                  "root, with user and mount namespaces (unshare --user --mount)");
    }

    static bool namespacesWork()
    {
        static const bool work = [] {
            QTemporaryDir mountPoint;
            QProcess probe;
            probe.start(QStringLiteral("unshare"),
                        {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                         QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                         QStringLiteral("mount -t tmpfs tmpfs \"$0\" && mount -o remount,ro \"$0\""),
                         mountPoint.path()});
            return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
                   probe.exitCode() == 0;
        }();
        return work;
    }

    void writeLock(const QByteArray &contents)
    {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(lock.write(contents), contents.size());
    }

    // Leftovers.
    static void emptied(UnremovableLockTest &test)
    {
        // A power cut: the file was made, its text never reached the disk.
        test.writeLock({});
    }
    static void ofACopyKilled(UnremovableLockTest &test)
    {
        // A crash: the lock names a process that is gone.
        QProcess &copy = test.launchApp(QStringLiteral("60"));
        ASSERT_TRUE(started(copy)) << copy.readAll().toStdString();
        copy.kill();
        ASSERT_TRUE(ended(copy));
        ASSERT_TRUE(QFileInfo(test.lockPath()).size() > 0);
    }

    // Ways it cannot be removed.
    static void nothingHere(UnremovableLockTest &) {}
    static void ownedByAnotherUser(UnremovableLockTest &test)
    {
        // The application once ran as that user (root, say) over the same folder.
        const QByteArray path = QFile::encodeName(test.lockPath());
        ASSERT_EQ(::chown(path.constData(), 4242, 4242), 0);
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    }
    static void turnedIntoAFolder(UnremovableLockTest &test)
    {
        // A folder by that name, holding what was left.
        const QString kept = test.lockPath() + QStringLiteral(".left");
        ASSERT_TRUE(QFile::rename(test.lockPath(), kept));
        ASSERT_TRUE(QDir().mkdir(test.lockPath()));
        ASSERT_TRUE(QFile::rename(kept, QDir(test.lockPath()).filePath(QStringLiteral("left"))));
    }
};

TEST_P(UnremovableLockTest, TheLaunchGoesOnWithoutTheLockAndSaysWhy)
{
    const auto &[unremovable, leftover] = GetParam();
    leftover.leave(*this);
    unremovable.prepare(*this);
    if (HasFatalFailure())
        return;
    const QString script = QString::fromLatin1(unremovable.inNamespaces) +
                           QStringLiteral(" || exit %1\nexec \"$0\" --quit-after 0").arg(kSetUpFailed);
    QProcess &next = launch(QStringLiteral("unshare"),
                            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                             QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, kAppBinary, dataFolder});
    ASSERT_TRUE(ended(next));
    const QByteArray said = next.readAll();
    ASSERT_NE(next.exitCode(), kSetUpFailed) << "the case could not be set up:\n" << said.toStdString();
    EXPECT_EQ(next.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("started")) << said.toStdString();
    EXPECT_FALSE(said.contains(SingleInstance::alreadyRunningText().toUtf8())) << said.toStdString();
    // One line names the file and why it could not be taken.
    bool named = false;
    for (const QByteArray &line : said.split('\n'))
        named = named || (line.contains(QFile::encodeName(lockPath())) && line.contains(unremovable.reason));
    EXPECT_TRUE(named) << unremovable.reason << " is not given for " << lockPath().toStdString() << ":\n"
                       << said.toStdString();
}

const Unremovable kUnremovables[] = {
    {"OnAFullDisk", &UnremovableLockTest::nothingHere,
     // The folder as it was, on a small file system filled to its last block.
     "cp -a \"$1\" \"$1.kept\" && mount -t tmpfs -o size=4m,mode=0700 tmpfs \"$1\" && cp -a \"$1.kept/.\" \"$1/\" &&"
     " { cat /dev/zero > \"$1/filler\" 2>/dev/null; [ \"$(stat -f -c %a \"$1\")\" = 0 ]; }",
     "disk is full"},
    {"InAReadOnlyFolder", &UnremovableLockTest::nothingHere,
     "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\"", "read-only"},
    {"OfAnotherUser", &UnremovableLockTest::ownedByAnotherUser, "true", "cannot be opened"},
    {"ThatIsAFolder", &UnremovableLockTest::turnedIntoAFolder, "true", "is a folder"},
};
const Leftover kLeftovers[] = {
    {"Empty", &UnremovableLockTest::emptied},
    {"OfAKilledCopy", &UnremovableLockTest::ofACopyKilled},
};

INSTANTIATE_TEST_SUITE_P(Locks, UnremovableLockTest,
                         ::testing::Combine(::testing::ValuesIn(kUnremovables), ::testing::ValuesIn(kLeftovers)),
                         [](const ::testing::TestParamInfo<std::tuple<Unremovable, Leftover>> &info) {
                             return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
                         });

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
