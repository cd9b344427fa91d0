// The application launched over a defaults file that no longer reads (its last bytes cut off, as a
// disk error or a sync tool leaves it): the file is kept aside and named before anything is
// written, so the viewer's settings, token and profile can still be had back.

#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "shell/launch/Application.h"
#include "support/AppBinary.h"
#include "support/AppLaunches.h"
#include "support/NotAFile.h"
#include "support/Prerequisite.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace lumo {
namespace {

const QString kAppBinary = test::appBinary();

class DamagedDefaultsLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LUMO_REQUIRE_PREREQUISITE(QFileInfo(kAppBinary).isExecutable(), "the application's binary");
        ASSERT_TRUE(home.isValid());
        dataFolder = QDir(home.filePath(QStringLiteral("data"))).filePath(QString::fromLatin1(kApplicationFolderName));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
    }

    QString storePath() const { return QDir(dataFolder).filePath(QStringLiteral("defaults.json")); }
    QStringList keptAside() const
    {
        return QDir(dataFolder).entryList({QStringLiteral("defaults.json.unreadable-*")}, QDir::Files);
    }

    /// Starts the application over this data folder, offline, until it quits by itself; what it
    /// printed.
    QByteArray launchOnce()
    {
        test::AppLaunches launches;
        QProcess &process = launches.launch(test::AppHomes::under(home.path()), kAppBinary,
                                            {QStringLiteral("--quit-after"), QStringLiteral("0")},
                                            QProcess::MergedChannels);
        const bool quit = test::ended(process);
        const QByteArray said = process.readAll();
        EXPECT_TRUE(quit) << said.toStdString();
        if (!quit)
            launches.endAll();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << said.toStdString();
        return said;
    }

    QTemporaryDir home;
    QString dataFolder;
};

TEST_F(DamagedDefaultsLaunchTest, AStoreCutShortIsKeptAsideAndNamedBeforeTheLaunchWritesItsOwn)
{
    {
        FileDefaultsStore store(storePath());
        store.setValue(QString::fromLatin1(kPreferredLanguageKey), QStringLiteral("ar"));
        store.setValue(QStringLiteral("movieSubtitleFontSize"), 24);
        store.setValue(QStringLiteral("userNicName"), QStringLiteral("sandbox_viewer"));
        ASSERT_TRUE(store.lastWriteSucceeded());
    }
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray damaged = file.readAll().chopped(3);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();

    const QByteArray said = launchOnce();
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1) << QDir(dataFolder).entryList(QDir::Files).join(' ').toStdString();
    const QString asidePath = QDir(dataFolder).filePath(aside[0]);
    QFile kept(asidePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    int naming = 0;
    for (const QByteArray &line : said.split('\n'))
        naming += line.contains(asidePath.toUtf8());
    EXPECT_EQ(naming, 1) << said.toStdString();
    // The launch's own writes went to a new store.
    EXPECT_TRUE(FileDefaultsStore(storePath()).flag(QStringLiteral("isSubtitleEnabled"), false));

    // The new store reads: the next launch keeps nothing more aside.
    const QByteArray again = launchOnce();
    EXPECT_EQ(keptAside(), aside) << again.toStdString();
}

// Something else in place of the store (a folder, a link to one, a pipe...): it used to make
// every save fail without a word, so that no login could be kept, or to be replaced unseen.
class NotAFileLaunchTest : public DamagedDefaultsLaunchTest, public ::testing::WithParamInterface<test::NotAFile> {};

TEST_P(NotAFileLaunchTest, IsKeptAsideAndNamedAndTheLaunchWritesItsOwnStore)
{
    const test::NotAFileAt standIn{GetParam(), home.filePath(QStringLiteral("elsewhere"))};
    ASSERT_TRUE(standIn.make(storePath()));

    const QByteArray said = launchOnce();
    const QStringList aside = QDir(dataFolder).entryList({QStringLiteral("defaults.json.unreadable-*")},
                                                         QDir::AllEntries | QDir::System | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1) << said.toStdString();
    const QString asidePath = QDir(dataFolder).filePath(aside[0]);
    EXPECT_TRUE(standIn.intactAt(asidePath));
    int naming = 0;
    for (const QByteArray &line : said.split('\n'))
        naming += line.contains(asidePath.toUtf8());
    EXPECT_EQ(naming, 1) << said.toStdString();
    EXPECT_EQ(test::entryType(storePath()), 'f');
    EXPECT_TRUE(FileDefaultsStore(storePath()).flag(QStringLiteral("isSubtitleEnabled"), false));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileLaunchTest,
                         ::testing::Values(test::NotAFile::folderWithContent, test::NotAFile::linkToFolder,
                                           test::NotAFile::linkIntoMissingFolder, test::NotAFile::pipe),
                         [](const auto &info) { return test::caseName(info.param); });

} // namespace
} // namespace lumo
