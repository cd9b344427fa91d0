#include "platform/store/DefaultsStore.h"
#include "support/NotAFile.h"
#include "support/PrintCapture.h"
#include "support/ScopedFileDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using lumo::FileDefaultsStore;
using lumo::MemoryDefaultsStore;
using lumo::test::NotAFile;
using lumo::test::NotAFileAt;
using lumo::test::PrintCapture;
using lumo::test::printedLines;

TEST(DefaultsStore, WrongTypeReadsAsFallback)
{
    MemoryDefaultsStore store;
    store.setValue(QStringLiteral("id"), QStringLiteral("12"));
    store.setValue(QStringLiteral("beta"), QStringLiteral("false"));
    store.setValue(QStringLiteral("name"), 5);
    store.setValue(QStringLiteral("flagAsNumber"), 0);

    EXPECT_EQ(store.integer(QStringLiteral("id"), 0), 0);
    EXPECT_TRUE(store.flag(QStringLiteral("beta"), true));
    EXPECT_EQ(store.string(QStringLiteral("name")), QString());
    EXPECT_TRUE(store.flag(QStringLiteral("flagAsNumber"), true));
    EXPECT_EQ(store.integer(QStringLiteral("missing"), 7), 7);
}

TEST(DefaultsStore, NullRemovesAndUnsupportedTypeKeepsOldValue)
{
    MemoryDefaultsStore store;
    store.setValue(QStringLiteral("k"), QStringLiteral("v"));
    store.setValue(QStringLiteral("k"), QVariant::fromValue(QDir()));
    EXPECT_EQ(store.string(QStringLiteral("k")), QStringLiteral("v"));
    store.setValue(QStringLiteral("k"), QVariant());
    EXPECT_FALSE(store.contains(QStringLiteral("k")));
}

TEST(DefaultsStore, FileKeepsEveryTypeAcrossReopen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nested/defaults.json"));
    {
        FileDefaultsStore store(path);
        store.setValue(QStringLiteral("text"), QStringLiteral("نص"));
        store.setValue(QStringLiteral("flag"), false);
        store.setValue(QStringLiteral("int"), qint64(9007199254740993)); // not exact as a double
        store.setValue(QStringLiteral("whole"), 3.0);
        store.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        store.setValue(QStringLiteral("gone"), 1);
        store.remove(QStringLiteral("gone"));
        EXPECT_TRUE(store.lastWriteSucceeded());
    }
    FileDefaultsStore reopened(path);
    EXPECT_EQ(reopened.string(QStringLiteral("text")), QStringLiteral("نص"));
    EXPECT_FALSE(reopened.flag(QStringLiteral("flag"), true));
    EXPECT_EQ(reopened.integer(QStringLiteral("int")), qint64(9007199254740993));
    // A fraction stays a fraction: it must not read as the integer 3.
    EXPECT_EQ(reopened.integer(QStringLiteral("whole"), -1), -1);
    EXPECT_DOUBLE_EQ(reopened.number(QStringLiteral("whole")), 3.0);
    EXPECT_EQ(reopened.strings(QStringLiteral("list")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(reopened.contains(QStringLiteral("gone")));
    // Only the file itself is left behind; no temporary copies.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("nested"))).entryList(QDir::Files), QStringList{QStringLiteral("defaults.json")});
}

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

/// A store as the application leaves it: the language, a subtitle size and a nickname.
QByteArray wholeStore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    {
        FileDefaultsStore store(path);
        store.setValue(QStringLiteral("lumo.preferredLanguage"), QStringLiteral("ar"));
        store.setValue(QStringLiteral("movieSubtitleFontSize"), 22);
        store.setValue(QStringLiteral("userNicName"), QStringLiteral("sandbox_viewer"));
    }
    return contentsOf(path);
}

} // namespace

TEST(DefaultsStore, AFileThatDoesNotReadIsKeptAsideBeforeTheFirstWrite)
{
    const QByteArray whole = wholeStore();
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"last bytes cut off", whole.chopped(3)},
        {"trailing comma", QByteArray(whole).insert(whole.lastIndexOf('}'), ",")},
        {"not JSON", "{not json"},
        {"a list", "[1,2]"},
        {"a text", "\"defaults\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("defaults.json"));
        writeFile(path, c.content);
        PrintCapture capture;
        FileDefaultsStore store(path);
        EXPECT_TRUE(store.snapshot().isEmpty());
        EXPECT_TRUE(store.setValue(QStringLiteral("isSubtitleEnabled"), true));

        // The damaged file is beside the store, byte for byte, named on the console once.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("defaults.json.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << QDir(dir.path()).entryList(QDir::Files).join(' ').toStdString();
        EXPECT_EQ(contentsOf(dir.filePath(aside[0])), c.content);
        ASSERT_EQ(printedLines().size(), 1) << printedLines().join('\n').toStdString();
        EXPECT_TRUE(printedLines()[0].contains(dir.filePath(aside[0]))) << printedLines()[0].toStdString();
        EXPECT_EQ(FileDefaultsStore(path).flag(QStringLiteral("isSubtitleEnabled"), false), true);
    }
}

TEST(DefaultsStore, DamagedFilesKeptAsideInTheSameSecondDoNotReplaceOneAnother)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    // One taken name is enough to show it: the next goes beside it, not over it.
    const QString taken = FileDefaultsStore::keptAsidePath(path, QDateTime::currentDateTimeUtc());
    writeFile(taken, "earlier");
    writeFile(path, "{cut");
    PrintCapture capture;
    FileDefaultsStore store(path);
    EXPECT_EQ(contentsOf(taken), QByteArray("earlier"));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("defaults.json.unreadable-*")}, QDir::Files);
    QByteArrayList contents;
    for (const QString &name : aside)
        contents << contentsOf(dir.filePath(name));
    EXPECT_TRUE(contents.contains("{cut")) << aside.join(' ').toStdString();
    EXPECT_TRUE(contents.contains("earlier"));
}

TEST(DefaultsStore, EntriesThatCannotBeReadAreWrittenBackUntilTheirKeyIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    writeFile(path, R"({"auth":"plain","id":{"type":"int","value":"x"},"later":{"type":"date","value":"2026-12-13"},
                       "userNicName":{"type":"string","value":"sandbox_viewer"}})");
    PrintCapture capture;
    FileDefaultsStore store(path);
    // Every entry that reads is kept; the others read as missing.
    EXPECT_EQ(store.string(QStringLiteral("userNicName")), QStringLiteral("sandbox_viewer"));
    EXPECT_FALSE(store.contains(QStringLiteral("auth")));
    EXPECT_FALSE(store.contains(QStringLiteral("id")));
    ASSERT_EQ(printedLines().size(), 1);
    for (const char *key : {"auth", "id", "later"})
        EXPECT_TRUE(printedLines()[0].contains(QLatin1String(key))) << printedLines()[0].toStdString();

    ASSERT_TRUE(store.setValue(QStringLiteral("isSubtitleEnabled"), true));
    const QJsonObject written = QJsonDocument::fromJson(contentsOf(path)).object();
    EXPECT_EQ(written.value("auth"), QJsonValue(QStringLiteral("plain")));
    EXPECT_EQ(written.value("id").toObject().value("value"), QJsonValue(QStringLiteral("x")));
    EXPECT_EQ(written.value("later").toObject().value("type"), QJsonValue(QStringLiteral("date")));
    EXPECT_EQ(FileDefaultsStore(path).string(QStringLiteral("userNicName")), QStringLiteral("sandbox_viewer"));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files).isEmpty());

    // Written again, a key holds its new value from then on, also once it is removed.
    ASSERT_TRUE(store.setValue(QStringLiteral("id"), 12));
    ASSERT_TRUE(store.remove(QStringLiteral("id")));
    ASSERT_TRUE(store.setValue(QStringLiteral("fcmToken"), QStringLiteral("push-1")));
    FileDefaultsStore reopened(path);
    EXPECT_FALSE(reopened.contains(QStringLiteral("id")));
    EXPECT_FALSE(QJsonDocument::fromJson(contentsOf(path)).object().contains("id"));
    EXPECT_TRUE(QJsonDocument::fromJson(contentsOf(path)).object().contains("later"));
}

TEST(DefaultsStore, AWriteThatFailsIsReportedAndACommitKeepsTheValueBefore)
{
    lumo::test::ScopedFileDefaults files;
    FileDefaultsStore &store = files.store();
    ASSERT_TRUE(store.setValue(QStringLiteral("auth"), QStringLiteral("token-1")));
    ASSERT_TRUE(store.commitValue(QStringLiteral("lumo.preferredLanguage"), QStringLiteral("en")));
    ASSERT_TRUE(files.block());

    EXPECT_FALSE(store.commitValue(QStringLiteral("auth"), QString()));
    EXPECT_FALSE(store.lastWriteSucceeded());
    EXPECT_EQ(store.string(QStringLiteral("auth")), QStringLiteral("token-1"));
    EXPECT_FALSE(store.commitValue(QStringLiteral("nickname"), QStringLiteral("new")));
    EXPECT_FALSE(store.contains(QStringLiteral("nickname")));
    // A plain write keeps the value for this run and says it did not reach the disk.
    EXPECT_FALSE(store.setValue(QStringLiteral("lumo.preferredLanguage"), QStringLiteral("ar")));
    EXPECT_EQ(store.string(QStringLiteral("lumo.preferredLanguage")), QStringLiteral("ar"));

    FileDefaultsStore &next = files.restart();
    EXPECT_EQ(next.string(QStringLiteral("auth")), QStringLiteral("token-1"));
    EXPECT_EQ(next.string(QStringLiteral("lumo.preferredLanguage")), QStringLiteral("en"));
    EXPECT_TRUE(next.commitValue(QStringLiteral("auth"), QString()));
    EXPECT_TRUE(next.lastWriteSucceeded());
}

TEST(DefaultsStore, UnwritableFolderReportsFailureButKeepsValuesInMemory)
{
    FileDefaultsStore store(QStringLiteral("/proc/lumo-cannot-write/defaults.json"));
    store.setValue(QStringLiteral("auth"), QStringLiteral("t"));
    EXPECT_FALSE(store.lastWriteSucceeded());
    EXPECT_EQ(store.string(QStringLiteral("auth")), QStringLiteral("t"));
}

// Whatever stands at the store's path instead of a file goes aside whole, as a damaged file
// does: read and written through, every save would fail (a folder) or a pipe would hold the
// launch that reads it.
class DefaultsStoreNotAFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(DefaultsStoreNotAFile, IsKeptAsideUntouchedBeforeTheFirstWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    const NotAFileAt standIn{GetParam(), dir.filePath(QStringLiteral("elsewhere"))};
    ASSERT_TRUE(standIn.make(path));
    PrintCapture capture;
    FileDefaultsStore store(path);
    EXPECT_TRUE(store.snapshot().isEmpty());

    // Named on the console once, before anything is written, and kept as it was.
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("defaults.json.unreadable-*")},
                                                        QDir::AllEntries | QDir::System | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1) << QDir(dir.path()).entryList(QDir::AllEntries | QDir::System).join(' ').toStdString();
    const QString asidePath = dir.filePath(aside[0]);
    EXPECT_TRUE(standIn.intactAt(asidePath));
    ASSERT_EQ(printedLines().size(), 1) << printedLines().join('\n').toStdString();
    EXPECT_TRUE(printedLines()[0].contains(asidePath)) << printedLines()[0].toStdString();

    // The store is a file of its own from the first write on.
    EXPECT_TRUE(store.setValue(QStringLiteral("auth"), QStringLiteral("token-1")));
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_EQ(lumo::test::entryType(path), 'f');
    EXPECT_EQ(FileDefaultsStore(path).string(QStringLiteral("auth")), QStringLiteral("token-1"));
    EXPECT_TRUE(standIn.intactAt(asidePath));
    EXPECT_EQ(printedLines().size(), 1) << printedLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefaultsStoreNotAFile,
                         ::testing::Values(NotAFile::emptyFolder, NotAFile::folderWithContent, NotAFile::linkToFolder,
                                           NotAFile::linkIntoMissingFolder, NotAFile::pipe, NotAFile::socket),
                         [](const auto &info) { return lumo::test::caseName(info.param); });

// Settings kept elsewhere behind a link (a synced folder, say) stay there: the link is read and
// written through, also when the file it leads to is not made yet.
TEST(DefaultsStore, ALinkToAFileIsReadAndWrittenThrough)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    const QString target = dir.filePath(QStringLiteral("synced/defaults.json"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("synced"))));
    ASSERT_TRUE(QFile::link(target, path));
    PrintCapture capture;
    {
        FileDefaultsStore store(path);
        EXPECT_TRUE(store.setValue(QStringLiteral("userNicName"), QStringLiteral("sandbox_viewer")));
    }
    {
        FileDefaultsStore store(path);
        EXPECT_EQ(store.string(QStringLiteral("userNicName")), QStringLiteral("sandbox_viewer"));
        EXPECT_TRUE(store.setValue(QStringLiteral("isSubtitleEnabled"), true));
    }
    EXPECT_EQ(lumo::test::entryType(path), 'l');
    EXPECT_EQ(lumo::test::entryType(target), 'f');
    EXPECT_TRUE(FileDefaultsStore(target).flag(QStringLiteral("isSubtitleEnabled"), false));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::AllEntries | QDir::System), QStringList());
    EXPECT_TRUE(printedLines().isEmpty()) << printedLines().join('\n').toStdString();
}

// A folder, or a link to one, in a place where nothing can be renamed (/proc, as a read-only
// folder would be even for root): the console names the path and the reason, once, and every
// save says it failed.
TEST(DefaultsStore, WhatCannotBeKeptAsideIsNamedWithTheReason)
{
    for (const char *where : {"/proc/self/fd", "/proc/self/cwd"}) {
        SCOPED_TRACE(where);
        const QString path = QString::fromLatin1(where);
        PrintCapture capture;
        FileDefaultsStore store(path);
        EXPECT_FALSE(store.setValue(QStringLiteral("auth"), QStringLiteral("token-1")));
        EXPECT_FALSE(store.commitValue(QStringLiteral("auth"), QStringLiteral("token-2")));
        EXPECT_FALSE(store.lastWriteSucceeded());
        ASSERT_EQ(printedLines().size(), 1) << printedLines().join('\n').toStdString();
        const QString line = printedLines()[0];
        EXPECT_TRUE(line.contains(path + QLatin1Char(' '))) << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("cannot be kept aside \\([^)]+\\)"))))
            << line.toStdString();
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
}
