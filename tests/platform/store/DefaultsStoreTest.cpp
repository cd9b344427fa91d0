#include "platform/store/DefaultsStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using lumo::FileDefaultsStore;
using lumo::MemoryDefaultsStore;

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

TEST(DefaultsStore, CorruptOrForeignFileStartsEmptyAndIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    for (const QByteArray &content : {QByteArray("{not json"), QByteArray("[1,2]"),
                                      QByteArray(R"({"auth":"plain","id":{"type":"int","value":"x"}})")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        FileDefaultsStore store(path);
        EXPECT_TRUE(store.snapshot().isEmpty()) << content.constData();
        store.setValue(QStringLiteral("auth"), QStringLiteral("t"));
        EXPECT_EQ(FileDefaultsStore(path).string(QStringLiteral("auth")), QStringLiteral("t"));
    }
}

TEST(DefaultsStore, UnwritableFolderReportsFailureButKeepsValuesInMemory)
{
    FileDefaultsStore store(QStringLiteral("/proc/lumo-cannot-write/defaults.json"));
    store.setValue(QStringLiteral("auth"), QStringLiteral("t"));
    EXPECT_FALSE(store.lastWriteSucceeded());
    EXPECT_EQ(store.string(QStringLiteral("auth")), QStringLiteral("t"));
}
