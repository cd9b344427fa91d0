/*
 * Keeps records as rows in SQLite tables described by TableInfo, and creates or widens each table
 * on first use. Every table operation first runs prepareTable, then builds SQL with quoted
 * identifiers and positional bindings and runs it through exec. Every failure goes through fail,
 * which records the message, logs it and marks any open write as failed. write wraps a body in a
 * transaction that nests by counting depth: only the outermost level commits, and a failure at any
 * level rolls everything back. sharedObjectStore returns an installed store, or else a default one
 * made on first use.
 */
#include "platform/db/ObjectStore.h"

#include "platform/store/PrivateFiles.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <memory>

namespace lumo::db {
namespace {

Q_LOGGING_CATEGORY(lcStore, "lumo.db")

ObjectStore *installedStore = nullptr;

// Inner double quotes are doubled: my"col becomes "my""col".
QString quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString columnList(const TableInfo &table)
{
    QStringList names;
    for (const ColumnInfo &column : table.columns)
        names << quoted(column.name);
    return names.join(QStringLiteral(", "));
}

// Gives one positional mark per column: placeholders(3) is "?, ?, ?".
QString placeholders(size_t count)
{
    QStringList marks;
    for (size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

ObjectStore::ObjectStore(QString path) : m_path(std::move(path))
{
    static QAtomicInt serial;
    // Each store gets its own connection name from a process-wide counter.
    m_connection = QStringLiteral("lumo.db.%1").arg(serial.fetchAndAddRelaxed(1));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!privatefiles::makeFolder(folder)) {
        fail(QStringLiteral("Cannot create the folder %1").arg(folder));
        return;
    }
    // Made private before SQLite opens it; its -wal and -shm files then take the same mode.
    privatefiles::makeDatabaseFile(m_path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // A locked database is waited on for up to 2000 ms before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        fail(QStringLiteral("Cannot open %1: %2").arg(m_path, db.lastError().text()));
        return;
    }
    m_open = true;
    // SQLite opens lazily: the first statement is where a file that is no database shows.
    // WAL keeps a reader and a writer apart and survives a crash mid-write.
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        m_open = false;
        db.close();
    }
}

ObjectStore::~ObjectStore()
{
    {
        // The handle is scoped so no copy is alive when removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

QString ObjectStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("objects.sqlite"));
}

bool ObjectStore::fail(const QString &message)
{
    m_lastError = message;
    // A failure inside a write marks the whole write as failed, even if the body goes on and
    // returns true.
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    qCWarning(lcStore, "%s", qPrintable(message));
    return false;
}

// When rows are asked for, column 0 of each result row goes to row.id and the next `columns`
// values go to row.values. COUNT(*) with columns 0 thus lands in id.
bool ObjectStore::exec(const QString &sql, const QVariantList &bindings, qint64 *insertId, int *affected,
                       std::vector<StoredRow> *rows, int columns)
{
    if (!m_open)
        return fail(QStringLiteral("The object store %1 is not open").arg(m_path));
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(sql))
        return fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
    for (const QVariant &value : bindings)
        query.addBindValue(value);
    if (!query.exec())
        return fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
    if (insertId)
        *insertId = query.lastInsertId().toLongLong();
    if (affected)
        *affected = query.numRowsAffected();
    if (rows) {
        while (query.next()) {
            StoredRow row;
            row.id = query.value(0).toLongLong();
            row.values.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.values.append(query.value(i + 1));
            rows->push_back(std::move(row));
        }
        // Errors that arise while stepping through results are caught here, after the loop.
        if (query.lastError().isValid())
            return fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
    }
    return true;
}

bool ObjectStore::prepareTable(const TableInfo &table)
{
    // Each table is prepared once per store; the set is emptied when a write rolls back.
    if (m_preparedTables.contains(table.name))
        return true;
    if (!m_open)
        return fail(QStringLiteral("The object store %1 is not open").arg(m_path));
    // Every table gets an implicit integer id column ahead of the declared fields.
    QStringList definitions{QStringLiteral("id INTEGER PRIMARY KEY")};
    for (const ColumnInfo &column : table.columns)
        definitions << quoted(column.name) + QLatin1Char(' ') + column.sqlType;
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                  .arg(quoted(table.name), definitions.join(QStringLiteral(", ")))))
        return false;

    // A newer record type may add fields: existing rows get them as NULL (the field's default).
    std::vector<StoredRow> existing;
    if (!exec(QStringLiteral("SELECT cid, name FROM pragma_table_info(?)"), {table.name}, nullptr, nullptr,
              &existing, 1))
        return false;
    QSet<QString> present;
    for (const StoredRow &row : existing)
        present.insert(row.values.value(0).toString());
    for (const ColumnInfo &column : table.columns) {
        // Fields missing from an existing table are added, so older files take newer record types.
        if (!present.contains(column.name)
            && !exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(quoted(table.name), quoted(column.name), column.sqlType)))
            return false;
        // Indexed fields get an index named table_column, and it is unique when the field is the
        // key.
        if (column.indexed
            && !exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                         .arg(column.key ? QStringLiteral("UNIQUE ") : QString(),
                              quoted(table.name + QLatin1Char('_') + column.name), quoted(table.name),
                              quoted(column.name))))
            return false;
    }
    // Cached only after every step succeeded, so a failed preparation is tried again next time.
    m_preparedTables.insert(table.name);
    return true;
}

std::vector<StoredRow> ObjectStore::selectRows(const TableInfo &table, const QString &column, const QVariant &value,
                                               bool *read)
{
    std::vector<StoredRow> rows;
    if (read)
        *read = false;
    // `read` tells an empty result apart from a failed read; both return no rows.
    if (!prepareTable(table))
        return rows;
    QString sql = QStringLiteral("SELECT id, %1 FROM %2").arg(columnList(table), quoted(table.name));
    QVariantList bindings;
    if (!column.isEmpty()) {
        // Only "id" or a declared field may filter, so an unknown name is never put into SQL.
        if (column != QLatin1String("id") && table.columnIndex(column) < 0) {
            fail(QStringLiteral("%1 has no field %2").arg(table.name, column));
            return rows;
        }
        // A null or invalid value filters with IS NULL, because "= NULL" matches no row in SQL.
        if (!value.isValid() || value.isNull()) {
            sql += QStringLiteral(" WHERE %1 IS NULL").arg(quoted(column));
        } else {
            sql += QStringLiteral(" WHERE %1 = ?").arg(quoted(column));
            bindings << value;
        }
    }
    sql += QStringLiteral(" ORDER BY id");
    // Rows read before a mid-stream error are dropped.
    if (!exec(sql, bindings, nullptr, nullptr, &rows, int(table.columns.size()))) {
        rows.clear();
        return rows;
    }
    if (read)
        *read = true;
    return rows;
}

qint64 ObjectStore::countRows(const TableInfo &table)
{
    std::vector<StoredRow> rows;
    if (!prepareTable(table)
        || !exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table.name)), {}, nullptr, nullptr, &rows, 0)
        || rows.empty())
        return -1;
    // The count arrives in the id slot. -1 means the count failed.
    return rows.front().id;
}

qint64 ObjectStore::insertRow(const TableInfo &table, const QVariantList &values)
{
    qint64 id = 0;
    if (!prepareTable(table)
        || !exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoted(table.name), columnList(table), placeholders(table.columns.size())),
                 values, &id))
        return 0;
    return id;
}

bool ObjectStore::updateRow(const TableInfo &table, qint64 id, const QVariantList &values)
{
    if (!prepareTable(table))
        return false;
    QStringList assignments;
    for (const ColumnInfo &column : table.columns)
        assignments << quoted(column.name) + QStringLiteral(" = ?");
    QVariantList bindings = values;
    bindings << id;
    int affected = 0;
    if (!exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(quoted(table.name), assignments.join(", ")),
              bindings, nullptr, &affected))
        return false;
    // Matching no row counts as a failure, with a message naming the missing id.
    if (affected != 1)
        return fail(QStringLiteral("%1 has no row %2 to update").arg(table.name).arg(id));
    return true;
}

qint64 ObjectStore::upsertRow(const TableInfo &table, const QVariantList &values)
{
    // Only a table with a key column can be upserted.
    const int keyColumn = table.keyColumn();
    if (keyColumn < 0) {
        fail(QStringLiteral("%1 has no key").arg(table.name));
        return 0;
    }
    // A value list too short to reach the key gives an invalid QVariant, and the upsert is
    // refused.
    const QVariant key = values.value(keyColumn);
    if (!key.isValid() || key.isNull()) {
        fail(QStringLiteral("%1: a record without a key cannot be upserted").arg(table.name));
        return 0;
    }
    QStringList assignments;
    for (const ColumnInfo &column : table.columns)
        if (!column.key)
            assignments << QStringLiteral("%1 = excluded.%1").arg(quoted(column.name));
    const QString keyName = quoted(table.columns[size_t(keyColumn)].name);
    // When the key is the only field, a conflicting row is left as it is.
    const QString conflict = assignments.isEmpty() ? QStringLiteral("DO NOTHING")
                                                   : QStringLiteral("DO UPDATE SET ") + assignments.join(", ");
    qint64 id = 0;
    // The insert and the id lookup run in one write. If either fails, everything rolls back and 0
    // is returned.
    write([&] {
        std::vector<StoredRow> rows;
        if (!prepareTable(table)
            || !exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) %5")
                         .arg(quoted(table.name), columnList(table), placeholders(table.columns.size()), keyName,
                              conflict),
                     values)
            || !exec(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(quoted(table.name), keyName), {key},
                     nullptr, nullptr, &rows, 0)
            || rows.empty())
            return false;
        // The id is looked up by key because an update on conflict yields no fresh insert id.
        id = rows.front().id;
        return true;
    });
    return id;
}

bool ObjectStore::deleteRows(const TableInfo &table, const QString &column, const QVariant &value)
{
    if (!prepareTable(table))
        return false;
    QString sql = QStringLiteral("DELETE FROM %1").arg(quoted(table.name));
    QVariantList bindings;
    // An empty column deletes every row of the table.
    if (!column.isEmpty()) {
        if (column != QLatin1String("id") && table.columnIndex(column) < 0)
            return fail(QStringLiteral("%1 has no field %2").arg(table.name, column));
        if (!value.isValid() || value.isNull()) {
            sql += QStringLiteral(" WHERE %1 IS NULL").arg(quoted(column));
        } else {
            sql += QStringLiteral(" WHERE %1 = ?").arg(quoted(column));
            bindings << value;
        }
    }
    // Succeeds even when no row matched.
    return exec(sql, bindings);
}

bool ObjectStore::write(const std::function<bool()> &body)
{
    if (!m_open)
        return fail(QStringLiteral("The object store %1 is not open").arg(m_path));
    // Inside another write the body just runs, and a failure marks the outer write for rollback.
    if (m_transactionDepth > 0) {
        ++m_transactionDepth;
        const bool ok = body();
        --m_transactionDepth;
        if (!ok)
            m_transactionFailed = true;
        return ok;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return fail(QStringLiteral("Cannot start a write on %1: %2").arg(m_path, db.lastError().text()));
    // Only the outermost level resets the flag, so failures from any depth reach the commit check.
    m_transactionFailed = false;
    ++m_transactionDepth;
    const bool ok = body();
    --m_transactionDepth;
    // Commits only when the body succeeded and nothing failed inside it. A commit that fails falls
    // through to the rollback.
    if (ok && !m_transactionFailed) {
        if (db.commit())
            return true;
        fail(QStringLiteral("Cannot finish a write on %1: %2").arg(m_path, db.lastError().text()));
    }
    db.rollback();
    // Tables made inside the rolled-back write are gone again.
    m_preparedTables.clear();
    m_transactionFailed = false;
    return false;
}

ObjectStore &sharedObjectStore()
{
    // An installed store takes precedence. Installing nullptr brings back the default store.
    if (installedStore)
        return *installedStore;
    // The default store is made once, on first use, at defaultPath().
    static ObjectStore *store = new ObjectStore(ObjectStore::defaultPath());
    return *store;
}

void installSharedObjectStore(ObjectStore *store)
{
    // The store is not owned here, and the caller keeps it alive while it is installed.
    installedStore = store;
}

} // namespace lumo::db
