/*
 * Tests the SQLite object store through record types that each describe their columns in a static
 * table. Each test opens a store at a path inside a fresh temporary folder and writes records with
 * add, upsert, save or remove. It then reads them back with all, find, get, where or count, often
 * after reopening the file to show the data reached disk. Failures are forced from outside the
 * store: a second raw connection adds an aborting trigger, a file blocks the folder, junk bytes
 * take the place of a database, and rows are overwritten with values that cannot be decoded. Every
 * test expects a failure to come back as a false, empty or -1 result with a non-empty lastError.
 */
#include "platform/db/ObjectStore.h"
#include "support/ScopedObjectStore.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <limits>

using lumo::db::ObjectStore;

namespace {

// Record held in Season's episodes list; both fields are optional so the round trip can show that
// an absent file stays absent.
struct Episode : lumo::db::Record {
    std::optional<QString> title;
    std::optional<QString> file;
    static const lumo::db::Table<Episode> &table()
    {
        // The static local builds the column description on the first call and returns the same
        // object on later calls, so every store call for this type reads one shared description.
        static const auto t = lumo::db::Table<Episode>("TestEpisode")
                                  .column("title", &Episode::title)
                                  .column("file", &Episode::file);
        return t;
    }
};

// Covers each column kind the tests use: an indexed integer that where and removeWhere filter on,
// an optional and a plain string, a bool, a double, and a list of nested records that must come
// back in order.
struct Season : lumo::db::Record {
    qint64 seriesId = 0;
    std::optional<QString> title;
    QString plain;
    bool isSeries = false;
    double rating = 0;
    std::vector<Episode> episodes;
    static const lumo::db::Table<Season> &table()
    {
        static const auto t = lumo::db::Table<Season>("TestSeason")
                                  .indexed("seriesId", &Season::seriesId)
                                  .column("title", &Season::title)
                                  .column("plain", &Season::plain)
                                  .column("isSeries", &Season::isSeries)
                                  .column("rating", &Season::rating)
                                  .list("episodes", &Season::episodes);
        return t;
    }
};

// Keyed by movieUrl: upsert and find look rows up by this column, and the tests expect add to
// refuse a second row with the same key.
struct Position : lumo::db::Record {
    QString movieUrl;
    double duration = 0;
    static const lumo::db::Table<Position> &table()
    {
        static const auto t = lumo::db::Table<Position>("TestPosition")
                                  .key("movieUrl", &Position::movieUrl)
                                  .column("duration", &Position::duration);
        return t;
    }
};

// The same table as Position, as a later version of the app declares it: one more field.
struct PositionV2 : lumo::db::Record {
    QString movieUrl;
    double duration = 0;
    // Rows written through Position have no value here, so this must read back as nullopt and
    // plays as its default 0.
    std::optional<qint64> watchedAt;
    qint64 plays = 0;
    static const lumo::db::Table<PositionV2> &table()
    {
        static const auto t = lumo::db::Table<PositionV2>("TestPosition")
                                  .key("movieUrl", &PositionV2::movieUrl)
                                  .column("duration", &PositionV2::duration)
                                  .column("watchedAt", &PositionV2::watchedAt)
                                  .column("plays", &PositionV2::plays);
        return t;
    }
};

// Builds the title from a UTF-8 literal so that non-ASCII titles compare equal after they are read
// back.
Episode episode(const char *title, std::optional<QString> file)
{
    Episode e;
    e.title = QString::fromUtf8(title);
    e.file = std::move(file);
    return e;
}

class ObjectStoreTest : public ::testing::Test {
protected:
    // The nested subfolder does not exist beforehand, so each test that expects isOpen also
    // expects the store to create missing parent folders; m_dir removes the whole tree when the
    // fixture is destroyed.
    QString path() const { return m_dir.filePath(QStringLiteral("nested/objects.sqlite")); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ObjectStoreTest, RecordsSurviveReopenWithEveryFieldAndTheirOrder)
{
    {
        ObjectStore store(path());
        ASSERT_TRUE(store.isOpen()) << store.lastError().toStdString();
        Season first;
        // The largest 64-bit value must come back exactly, which a round trip through 32 bits or a
        // double would not give.
        first.seriesId = std::numeric_limits<qint64>::max();
        first.title = QStringLiteral("");  // present but empty: must not come back absent
        first.isSeries = true;
        first.rating = 7.25;
        // The second episode has a non-ASCII title and no file, so the list encoding must keep
        // Unicode text and must not turn an absent value into an empty string.
        first.episodes = {episode("E1", QStringLiteral("/docs/A.mp4")), episode("حلقة ٢", std::nullopt)};
        Season second;
        second.seriesId = -5;
        second.plain = QStringLiteral("text");
        ASSERT_TRUE(store.add(first));
        ASSERT_TRUE(store.add(second));
        // add writes the new row id into storeId in place; ids are above 0, and 0 marks a record
        // with no row, as remove shows below.
        EXPECT_GT(first.storeId, 0);
        EXPECT_NE(first.storeId, second.storeId);
    }
    ObjectStore reopened(path());
    ASSERT_TRUE(reopened.isOpen());
    // The indexing into all[0] and all[1] relies on all returning rows in the order they were
    // added.
    const std::vector<Season> all = reopened.all<Season>();
    ASSERT_EQ(all.size(), 2u);
    const Season &a = all[0];
    EXPECT_EQ(a.seriesId, std::numeric_limits<qint64>::max());
    ASSERT_TRUE(a.title.has_value());
    // QString equality does not tell null from empty, so this line only checks the text; has_value
    // above is what proves the empty title was not read back as absent.
    EXPECT_EQ(*a.title, QString());
    EXPECT_TRUE(a.isSeries);
    EXPECT_DOUBLE_EQ(a.rating, 7.25);
    ASSERT_EQ(a.episodes.size(), 2u);
    EXPECT_EQ(a.episodes[0].title, QStringLiteral("E1"));
    EXPECT_EQ(a.episodes[0].file, QStringLiteral("/docs/A.mp4"));
    EXPECT_EQ(a.episodes[1].title, QStringLiteral("حلقة ٢"));
    EXPECT_FALSE(a.episodes[1].file.has_value());
    const Season &b = all[1];
    EXPECT_EQ(b.seriesId, -5);
    EXPECT_FALSE(b.title.has_value());
    EXPECT_FALSE(b.isSeries);
    EXPECT_EQ(b.plain, QStringLiteral("text"));
    EXPECT_TRUE(b.episodes.empty());
}

TEST_F(ObjectStoreTest, UpsertByKeyUpdatesInPlaceAndFindsByKey)
{
    ObjectStore store(path());
    Position p;
    p.movieUrl = QStringLiteral("http://h/a");
    p.duration = 10;
    ASSERT_TRUE(store.upsert(p));
    const qint64 id = p.storeId;
    Position other;
    other.movieUrl = QStringLiteral("http://h/b");
    ASSERT_TRUE(store.upsert(other));

    Position again;
    again.movieUrl = QStringLiteral("http://h/a");
    again.duration = 42.5;
    ASSERT_TRUE(store.upsert(again));
    // Upserting a new object whose key is already stored takes over the stored row's id instead of
    // inserting, so the count stays at 2.
    EXPECT_EQ(again.storeId, id);
    EXPECT_EQ(store.count<Position>(), 2);

    const auto found = store.find<Position>(QStringLiteral("http://h/a"));
    ASSERT_TRUE(found.has_value());
    EXPECT_DOUBLE_EQ(found->duration, 42.5);
    EXPECT_EQ(found->storeId, id);
    // A key with no row gives nullopt, not a failure.
    EXPECT_FALSE(store.find<Position>(QStringLiteral("http://h/none")).has_value());
    // A plain add of a key already stored is refused by the unique index, not duplicated.
    Position duplicate;
    duplicate.movieUrl = QStringLiteral("http://h/b");
    EXPECT_FALSE(store.add(duplicate));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_EQ(store.count<Position>(), 2);
    // A type without a key has nothing to upsert by.
    Season season;
    // Season declares no key column, so upsert fails and find by key returns nothing.
    EXPECT_FALSE(store.upsert(season));
    EXPECT_FALSE(store.find<Season>(1).has_value());
}

TEST_F(ObjectStoreTest, QueriesSavesAndDeletesTouchOnlyTheirRows)
{
    ObjectStore store(path());
    Season a, b, c;
    a.seriesId = 1;
    a.title = QStringLiteral("S1");
    a.episodes = {episode("E1", QStringLiteral("x"))};
    b.seriesId = 2;
    c.seriesId = 1;
    ASSERT_TRUE(store.add(a) && store.add(b) && store.add(c));

    // where filters on a field name, and the results follow insertion order, so a comes before c.
    const auto ofOne = store.where<Season>(QStringLiteral("seriesId"), 1);
    ASSERT_EQ(ofOne.size(), 2u);
    EXPECT_EQ(ofOne[0].storeId, a.storeId);
    EXPECT_EQ(ofOne[1].storeId, c.storeId);
    // A null QVariant matches rows whose title is absent: b and c were added without one, while a
    // has S1, which gives 2.
    EXPECT_EQ(store.where<Season>(QStringLiteral("title"), QVariant()).size(), 2u);  // absent title
    // An unknown field gives an empty result and also sets lastError, so callers can tell it apart
    // from "no matches".
    EXPECT_TRUE(store.where<Season>(QStringLiteral("noSuchField"), 1).empty());
    EXPECT_FALSE(store.lastError().isEmpty());

    a.episodes.push_back(episode("E2", std::nullopt));
    a.title.reset();
    // save rewrites the whole row by storeId: the cleared title becomes absent and the episodes
    // list is replaced by the two-element one.
    ASSERT_TRUE(store.save(a));
    const auto saved = store.get<Season>(a.storeId);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->episodes.size(), 2u);
    EXPECT_FALSE(saved->title.has_value());
    EXPECT_EQ(store.count<Season>(), 3);

    ASSERT_TRUE(store.remove(a));
    // A successful remove resets storeId to 0.
    EXPECT_EQ(a.storeId, 0);
    EXPECT_FALSE(store.get<Season>(saved->storeId).has_value());
    ASSERT_TRUE(store.removeWhere<Season>(QStringLiteral("seriesId"), 2));
    const auto left = store.all<Season>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].storeId, c.storeId);

    // Saving a record whose row is gone is a failure, not a silent no-op.
    Season gone = *saved;
    // gone still carries a's old storeId, and remove deleted that row above.
    EXPECT_FALSE(store.save(gone));
}

TEST_F(ObjectStoreTest, WriteCommitsAllOrNothing)
{
    ObjectStore store(path());
    Position kept;
    kept.movieUrl = QStringLiteral("kept");
    // write runs the body in one transaction and returns true here because the body succeeded and
    // the transaction committed.
    EXPECT_TRUE(store.write([&] { return store.upsert(kept); }));

    // The body gives up: its earlier writes are undone.
    EXPECT_FALSE(store.write([&] {
        Position p;
        p.movieUrl = QStringLiteral("undone");
        store.add(p);
        return false;
    }));
    // A write inside fails while the body carries on: the whole transaction is undone all the same.
    Position dup;
    dup.movieUrl = QStringLiteral("kept");
    EXPECT_FALSE(store.write([&] {
        Position p;
        p.movieUrl = QStringLiteral("also undone");
        store.add(p);
        // This add fails because the key "kept" is already stored; write must then return false
        // and drop "also undone", even though the body returns true.
        store.add(dup);  // fails on the unique key
        return true;
    }));
    // Nested writes join the outer one.
    EXPECT_TRUE(store.write([&] {
        Position p;
        p.movieUrl = QStringLiteral("nested");
        return store.write([&] { return store.add(p); });
    }));

    // A fresh connection reads only committed rows, so the list must be exactly "kept" then
    // "nested".
    ObjectStore reopened(path());
    QStringList urls;
    for (const Position &p : reopened.all<Position>())
        urls << p.movieUrl;
    EXPECT_EQ(urls, (QStringList{QStringLiteral("kept"), QStringLiteral("nested")}));
}

TEST_F(ObjectStoreTest, FailedWriteIsReportedAndLeavesStoreUsable)
{
    ObjectStore store(path());
    Position p;
    p.movieUrl = QStringLiteral("before");
    ASSERT_TRUE(store.add(p));
    {
        // A second connection makes every insert fail, as a full disk would.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path());
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // The trigger aborts every INSERT on TestPosition with the message "disk full" but leaves
        // UPDATE alone, which is why save still succeeds below.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER full BEFORE INSERT ON TestPosition BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        raw.close();
    }
    // removeDatabase runs after raw has gone out of scope, because Qt keeps the connection and
    // warns while a QSqlDatabase handle to it still exists.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));

    Position q;
    q.movieUrl = QStringLiteral("after");
    EXPECT_FALSE(store.add(q));
    // A failed add leaves storeId at 0, so the record still reads as having no row.
    EXPECT_EQ(q.storeId, 0);
    EXPECT_TRUE(store.lastError().contains(QStringLiteral("disk full"))) << store.lastError().toStdString();
    // The key "after" is not stored, so upsert has to insert, the trigger aborts it, and write
    // reports false.
    EXPECT_FALSE(store.write([&] { return store.upsert(q); }));
    // Updates still go through, and the failed rows never appear.
    p.movieUrl = QStringLiteral("renamed");
    // save of a record that already has a row is an UPDATE, which the insert-only trigger does not
    // block.
    EXPECT_TRUE(store.save(p));
    ASSERT_EQ(store.all<Position>().size(), 1u);
    EXPECT_EQ(store.all<Position>()[0].movieUrl, QStringLiteral("renamed"));
}

TEST_F(ObjectStoreTest, FailedOpenIsReportedNotFatal)
{
    // The folder cannot be made: a file stands where it would go.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ObjectStore noFolder(m_dir.filePath(QStringLiteral("blocker/objects.sqlite")));
    EXPECT_FALSE(noFolder.isOpen());
    EXPECT_FALSE(noFolder.lastError().isEmpty());

    // A file that is not a database is reported and left as it was.
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.sqlite"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 'x' bytes are not a SQLite database, so the open fails; the read-back at the end checks
    // that the store neither overwrote nor truncated the file.
    const QByteArray junk(4096, 'x');
    file.write(junk);
    file.close();
    ObjectStore notADatabase(garbage);
    EXPECT_FALSE(notADatabase.isOpen());
    EXPECT_FALSE(notADatabase.lastError().isEmpty());

    for (ObjectStore *store : {&noFolder, &notADatabase}) {
        Position p;
        p.movieUrl = QStringLiteral("x");
        EXPECT_FALSE(store->add(p));
        EXPECT_FALSE(store->upsert(p));
        EXPECT_FALSE(store->write([] { return true; }));
        EXPECT_TRUE(store->all<Position>().empty());
        // count returns -1 on a store that is not open, unlike the 0 of an empty table.
        EXPECT_EQ(store->count<Position>(), -1);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

TEST_F(ObjectStoreTest, NewFieldsOfARecordTypeReadAsDefaultsOnOldRows)
{
    {
        ObjectStore store(path());
        Position p;
        p.movieUrl = QStringLiteral("old");
        p.duration = 3;
        ASSERT_TRUE(store.add(p));
    }
    ObjectStore store(path());
    // Reads a row written through Position using PositionV2's description of the same table, so
    // columns the old row lacks read as the field defaults.
    const auto rows = store.all<PositionV2>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].movieUrl, QStringLiteral("old"));
    EXPECT_DOUBLE_EQ(rows[0].duration, 3);
    EXPECT_FALSE(rows[0].watchedAt.has_value());
    EXPECT_EQ(rows[0].plays, 0);
    PositionV2 v2 = rows[0];
    v2.plays = 2;
    v2.watchedAt = 1700000000000;
    // The upsert finds the old row by key and updates it, and find must then return the new
    // watchedAt column's value.
    ASSERT_TRUE(store.upsert(v2));
    EXPECT_EQ(store.find<PositionV2>(QStringLiteral("old"))->watchedAt, 1700000000000);
}

TEST_F(ObjectStoreTest, SharedStoreCanBeReplacedForTests)
{
    {
        // The test expects the shared store to be the scoped store's own open store while scoped
        // exists.
        lumo::test::ScopedObjectStore scoped;
        ASSERT_TRUE(scoped.store().isOpen());
        EXPECT_EQ(&lumo::db::sharedObjectStore(), &scoped.store());
        Position p;
        p.movieUrl = QStringLiteral("shared");
        EXPECT_TRUE(lumo::db::sharedObjectStore().add(p));
    }
    ObjectStore store(path());
    lumo::db::installSharedObjectStore(&store);
    EXPECT_EQ(&lumo::db::sharedObjectStore(), &store);
    // The store at path() is fresh and empty, so the row added through the scoped store went to
    // another file.
    EXPECT_TRUE(store.all<Position>().empty());
    lumo::db::installSharedObjectStore(nullptr);
    EXPECT_TRUE(ObjectStore::defaultPath().endsWith(QStringLiteral("/objects.sqlite")));
}

TEST_F(ObjectStoreTest, AllWholeGivesEveryRecordOrNothingWhenOneDoesNotDecode)
{
    ObjectStore store(path());
    ASSERT_TRUE(store.isOpen());
    Season first;
    first.seriesId = std::numeric_limits<qint64>::min();
    first.isSeries = true;
    first.rating = -0.5;
    // The '#' and '?' in the file path must come back unchanged through the list encoding.
    first.episodes = {episode("E1", QStringLiteral("/docs/a#b?c.mp4")), episode("E2", std::nullopt)};
    Season second;
    second.title = QStringLiteral("S");
    ASSERT_TRUE(store.add(first));
    ASSERT_TRUE(store.add(second));
    const auto whole = store.allWhole<Season>();
    ASSERT_TRUE(whole.has_value());
    ASSERT_EQ(whole->size(), 2u);
    for (size_t i = 0; i < whole->size(); ++i)
        EXPECT_EQ(Season::table().values((*whole)[i]), Season::table().values(store.all<Season>()[i]));

    const lumo::db::TableInfo &table = Season::table().info();
    // Each call rebuilds the row from the untouched second, so each call corrupts only the named
    // column; it writes raw values through updateRow, bypassing the typed fields, and returns
    // whether the update succeeded.
    const auto corrupt = [&](const char *column, const QVariant &value) {
        QVariantList row = Season::table().values(second);
        row[table.columnIndex(QString::fromLatin1(column))] = value;
        return store.updateRow(table, second.storeId, row);
    };
    struct Case {
        const char *column;
        QVariant value;
    };
    // Each case stores a value its column cannot decode: truncated JSON, an object where a list
    // belongs, a list of strings instead of records, a title of the wrong type, and text in the
    // integer, double and bool columns.
    for (const Case &c : {Case{"episodes", QStringLiteral("[{\"title\": \"E1\"")}, Case{"episodes", QStringLiteral("{}")},
                          Case{"episodes", QStringLiteral("[\"E1\"]")}, Case{"episodes", QStringLiteral("[{\"title\": [1]}]")},
                          Case{"seriesId", QStringLiteral("12a")}, Case{"rating", QStringLiteral("high")},
                          Case{"isSeries", QStringLiteral("true")}}) {
        ASSERT_TRUE(corrupt(c.column, c.value)) << c.column;
        EXPECT_FALSE(store.allWhole<Season>().has_value()) << c.column << " " << c.value.toString().toStdString();
        EXPECT_EQ(store.all<Season>().size(), 2u) << c.column; // a listing still shows what it can
    }
    ASSERT_TRUE(corrupt("episodes", QVariant()));
    EXPECT_TRUE(store.allWhole<Season>().has_value()); // no list at all is an empty one
}
