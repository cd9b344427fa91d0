// A second launch over the data folder of a running copy: two processes, one folder. The copy
// that runs keeps its download and its files; the later one brings it forward or says that it
// runs, and never starts. A lock left by a copy that crashed is taken over.
#include "downloads/support/DownloadFixture.h"

#include "shell/launch/Application.h"
#include "shell/launch/SingleInstance.h"
#include "support/AppBinary.h"
#include "support/AppLaunches.h"
#include "support/Prerequisite.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <csignal>

#include <sys/types.h>

namespace lumo::test {
namespace {

const QString kAppBinary = appBinary();

class SecondLaunchTest : public DownloadFixture {
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        LUMO_REQUIRE_PREREQUISITE(QFileInfo(kAppBinary).isExecutable(), "the application's binary");
        ASSERT_TRUE(home.isValid());
        // The application's data folder under this home, with characters an address would cut at.
        dataHome = home.filePath(QStringLiteral("data #1?x"));
        dataFolder = QDir(dataHome).filePath(QString::fromLatin1(kApplicationFolderName));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        download::setDocumentsFolder(QDir(dataFolder).filePath(QStringLiteral("Documents")));
    }
    void TearDown() override
    {
        launches.clear();
        DownloadFixture::TearDown();
    }

    /// Starts the application over this data folder, offline (its services refuse).
    QProcess &launch(const QStringList &arguments = {QStringLiteral("--quit-after"), QStringLiteral("60")})
    {
        return launchOver(dataHome, kAppBinary, arguments);
    }
    /// Starts `program` (the application, or a shell that ends in it) over the data folder under
    /// `overDataHome`.
    QProcess &launchOver(const QString &overDataHome, const QString &program, const QStringList &arguments)
    {
        EXPECT_TRUE(QFileInfo(kAppBinary).isExecutable()) << kAppBinary.toStdString();
        AppHomes homes = AppHomes::under(home.path());
        homes.data = overDataHome;
        return launches.launch(homes, program, arguments);
    }
    static bool started(QProcess &process)
    {
        return waitUntil([&] { return process.peek(1 << 16).contains("started"); }, 60000);
    }

    QTemporaryDir home;
    QString dataHome;
    QString dataFolder;
    AppLaunches launches;
};

TEST_F(SecondLaunchTest, ALaunchWhileTheFirstDownloadsBringsItForwardAndLeavesItsFilesAlone)
{
    // This process is the first copy: it holds the folder and is downloading.
    SingleInstance first(dataFolder);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    int broughtForward = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++broughtForward; });
    const QByteArray video = randomBytes(256 * 1024, 31);
    server.serve("/video.mp4", {.bytes = video, .chunkBytes = 1024, .intervalMs = 20});
    server.serve("/poster.png", {.bytes = "PNG"});
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(partialOf(item)); }));
    ASSERT_EQ(item->state(), DownloadItemState::downloading);

    QProcess &second = launch();
    ASSERT_TRUE(ended(second));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray said = second.readAllStandardOutput();
    EXPECT_TRUE(said.contains("already running")) << said.toStdString();
    EXPECT_FALSE(said.contains("started")) << said.toStdString();
    EXPECT_EQ(broughtForward, 1);

    // The partial file was not swept: the download goes on to its end.
    EXPECT_TRUE(QFile::exists(partialOf(item)));
    EXPECT_EQ(item->state(), DownloadItemState::downloading);
    server.file("/video.mp4").chunkBytes = 0;
    ASSERT_TRUE(waitForEnd(item, 60000));
    ASSERT_EQ(item->state(), DownloadItemState::finished) << item->failureText().toStdString();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(contentsOf(records()[0].movieURL), video);
}

TEST_F(SecondLaunchTest, AFirstCopyThatDoesNotAnswerLeavesTheSecondToSayItRunsAndExit)
{
    QProcess &first = launch();
    ASSERT_TRUE(started(first)) << first.readAllStandardError().toStdString();
    // Stopped, it holds the folder but cannot answer.
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);
    QProcess &second = launch({QStringLiteral("--quit-after"), QStringLiteral("0")});
    ASSERT_TRUE(ended(second));
    ::kill(pid_t(first.processId()), SIGCONT);
    EXPECT_EQ(second.exitCode(), 1);
    const QByteArray told = second.readAllStandardError();
    EXPECT_TRUE(told.contains(SingleInstance::alreadyRunningText().toUtf8())) << told.toStdString();
    EXPECT_FALSE(second.readAllStandardOutput().contains("started"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SecondLaunchTest, TheLockOfACopyThatCrashedIsTakenOver)
{
    QProcess &crashed = launch();
    ASSERT_TRUE(started(crashed)) << crashed.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(QDir(dataFolder).filePath(SingleInstance::lockFileName())));
    crashed.kill(); // as a crash: nothing is let go
    ASSERT_TRUE(ended(crashed));
    ASSERT_TRUE(QFile::exists(QDir(dataFolder).filePath(SingleInstance::lockFileName())));

    QProcess &next = launch({QStringLiteral("--quit-after"), QStringLiteral("0")});
    ASSERT_TRUE(ended(next));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_TRUE(next.readAllStandardOutput().contains("started"));
    // Let go on a normal exit.
    EXPECT_FALSE(QFile::exists(QDir(dataFolder).filePath(SingleInstance::lockFileName())));
}

TEST_F(SecondLaunchTest, InOneProcessTheFolderIsClaimedOnceAndFreedWithItsHolder)
{
    auto holder = std::make_unique<SingleInstance>(dataFolder);
    ASSERT_EQ(holder->claim(), SingleInstance::Claim::first);
    int asked = 0;
    QObject::connect(holder.get(), &SingleInstance::activationRequested, [&] { ++asked; });
    // A later claim in this same process is another launch: the holder answers it only from
    // its event loop, which this blocking claim does not run, so it goes unanswered.
    SingleInstance later(dataFolder);
    EXPECT_EQ(later.claim(200), SingleInstance::Claim::refused);
    holder.reset();
    SingleInstance after(dataFolder);
    EXPECT_EQ(after.claim(), SingleInstance::Claim::first);
}

// A lock file that no running copy holds is taken over, whatever it says: the file is only a
// clue, the lock held on it at the system level is the proof.
class UnheldLockTest;
struct UnheldLock {
    const char *name;
    /// Leaves the folder's lock as the case has it and launches the next copy over the folder.
    QProcess &(*leaveAndLaunch)(UnheldLockTest &);
    friend void PrintTo(const UnheldLock &lock, std::ostream *out) { *out << lock.name; }
};

class UnheldLockTest : public SecondLaunchTest, public ::testing::WithParamInterface<UnheldLock> {
public:
    QString lockPath() const { return QDir(dataFolder).filePath(SingleInstance::lockFileName()); }
    QProcess &launchOnce() { return launch({QStringLiteral("--quit-after"), QStringLiteral("0")}); }
    void writeLock(const QByteArray &contents)
    {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(lock.write(contents), contents.size());
    }
    /// The lock a copy that runs over the data folder under `overDataHome` writes there.
    QByteArray lockOfARunningCopy(const QString &overDataHome)
    {
        QProcess &copy = launchOver(overDataHome, kAppBinary, {QStringLiteral("--quit-after"), QStringLiteral("60")});
        EXPECT_TRUE(started(copy)) << copy.readAllStandardError().toStdString();
        QFile lock(QDir(overDataHome).filePath(QString::fromLatin1(kApplicationFolderName) + QLatin1Char('/') +
                                               SingleInstance::lockFileName()));
        EXPECT_TRUE(lock.open(QIODevice::ReadOnly));
        const QByteArray contents = lock.readAll();
        EXPECT_TRUE(contents.startsWith(QByteArray::number(copy.processId()) + '\n')) << contents.toStdString();
        return contents;
    }
    // Each is a way a viewer meets it.
    static QProcess &emptied(UnheldLockTest &test)
    {
        // A power cut: the file was made, its text never reached the disk.
        test.writeLock({});
        return test.launchOnce();
    }
    static QProcess &garbled(UnheldLockTest &test)
    {
        test.writeLock(QByteArrayLiteral("\x01\xfe not a process\n\n\xff"));
        return test.launchOnce();
    }
    static QProcess &namingTheLaunchItself(UnheldLockTest &test)
    {
        // In a process namespace of its own every launch gets the id the killed one had. The
        // shell gives its id to the application it becomes, and names it in the killed copy's lock.
        const QByteArray killedOnes = test.lockOfARunningCopy(test.dataHome);
        test.launches.all().back()->kill();
        EXPECT_TRUE(ended(*test.launches.all().back()));
        EXPECT_EQ(readAll(test.lockPath()), killedOnes);
        return test.launchOver(test.dataHome, QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), QStringLiteral("sed -i \"1s/.*/$$/\" \"$1\" && exec \"$0\" --quit-after 0"),
                                kAppBinary, test.lockPath()});
    }
    static QProcess &namingACopyOfAnotherFolder(UnheldLockTest &test)
    {
        // Its process id was reused by a copy that runs over another folder.
        test.writeLock(test.lockOfARunningCopy(test.home.filePath(QStringLiteral("other data"))));
        return test.launchOnce();
    }
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(UnheldLockTest, IsTakenOverAndTheCopyStarts)
{
    QProcess &next = GetParam().leaveAndLaunch(*this);
    ASSERT_TRUE(ended(next));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_TRUE(next.readAllStandardOutput().contains("started"));
    // It held the folder, and let it go on its normal exit.
    EXPECT_FALSE(QFile::exists(lockPath()));
    // Whoever the lock named keeps running.
    for (const auto &process : launches.all()) {
        if (process.get() != &next && process->exitStatus() != QProcess::CrashExit) {
            EXPECT_EQ(process->state(), QProcess::Running);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, UnheldLockTest,
    ::testing::Values(UnheldLock{"Empty", &UnheldLockTest::emptied}, UnheldLock{"Garbled", &UnheldLockTest::garbled},
                      UnheldLock{"NamingTheLaunchItself", &UnheldLockTest::namingTheLaunchItself},
                      UnheldLock{"NamingACopyOfAnotherFolder", &UnheldLockTest::namingACopyOfAnotherFolder}),
    [](const ::testing::TestParamInfo<UnheldLock> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test
