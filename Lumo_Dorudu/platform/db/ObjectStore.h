#pragma once

#include "platform/db/Table.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace lumo::db {

/// One stored row: its id and its column values in the table's column order.
struct StoredRow {
    qint64 id = 0;
    QVariantList values;
};

/// The on-device object database: typed records in one SQLite file.
///
/// Each record type R derives from `Record` and describes its table with a static
/// `R::table()` (see `Table`). Tables are created on first use and gain the columns a
/// newer record type adds. Every failure (opening, reading, writing) is logged and
/// reported by the return value and `lastError()`; nothing here stops the program.
/// A store is used from the thread that made it (the main thread for the shared one).
class ObjectStore {
public:
    /// Opens (creating when needed) the store file at `path`; check `isOpen()`.
    explicit ObjectStore(QString path);
    ~ObjectStore();
    ObjectStore(const ObjectStore &) = delete;
    ObjectStore &operator=(const ObjectStore &) = delete;

    /// Whether the file opened; when not, every operation fails.
    bool isOpen() const { return m_open; }
    /// The file this store keeps its records in.
    const QString &path() const { return m_path; }
    /// The reason of the last failure (empty when none happened yet).
    const QString &lastError() const { return m_lastError; }

    /// "objects.sqlite" in the application's data folder.
    static QString defaultPath();

    /// Runs `body` in one write transaction: committed when it returns true and no write in
    /// it failed, otherwise rolled back (true only when committed). Nested calls join the outer one.
    bool write(const std::function<bool()> &body);

    /// Every record of type R, in the order they were first stored.
    template <class R>
    std::vector<R> all()
    {
        return make<R>(selectRows(R::table().info(), {}, {}));
    }
    /// Every record of type R as `all` gives them, or nothing when the table cannot be read or
    /// any stored record, or any field of one, does not decode whole: for work that must not
    /// take a record it cannot read for one that is absent.
    template <class R>
    std::optional<std::vector<R>> allWhole()
    {
        bool read = false;
        const std::vector<StoredRow> rows = selectRows(R::table().info(), {}, {}, &read);
        if (!read)
            return std::nullopt;
        std::vector<R> out(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!R::table().decode(rows[i].id, rows[i].values, out[i])) {
                fail(QStringLiteral("A stored %1 (row %2) cannot be read").arg(R::table().info().name).arg(rows[i].id));
                return std::nullopt;
            }
        }
        return out;
    }
    /// The records of type R whose `column` equals `value` (an invalid value matches NULL), in store order.
    template <class R>
    std::vector<R> where(const QString &column, const QVariant &value)
    {
        return make<R>(selectRows(R::table().info(), column, value));
    }
    /// The record of type R whose key column equals `key`, or nothing.
    template <class R>
    std::optional<R> find(const QVariant &key)
    {
        const TableInfo &info = R::table().info();
        const int keyColumn = info.keyColumn();
        if (keyColumn < 0) {
            fail(QStringLiteral("%1 has no key").arg(info.name));
            return std::nullopt;
        }
        std::vector<R> found = where<R>(info.columns[size_t(keyColumn)].name, key);
        if (found.empty())
            return std::nullopt;
        return std::move(found.front());
    }
    /// The record of type R stored as row `storeId`, or nothing.
    template <class R>
    std::optional<R> get(qint64 storeId)
    {
        std::vector<R> found = make<R>(selectRows(R::table().info(), QStringLiteral("id"), storeId));
        if (found.empty())
            return std::nullopt;
        return std::move(found.front());
    }
    /// How many records of type R are stored (-1 on failure).
    template <class R>
    qint64 count()
    {
        return countRows(R::table().info());
    }

    /// Adds `record` as a new row and sets its `storeId`; false on failure.
    template <class R>
    bool add(R &record)
    {
        const qint64 id = insertRow(R::table().info(), R::table().values(record));
        if (id <= 0)
            return false;
        record.storeId = id;
        return true;
    }
    /// Writes `record` over its stored row (by `storeId`), or adds it when it is not stored yet.
    template <class R>
    bool save(R &record)
    {
        if (record.storeId <= 0)
            return add(record);
        return updateRow(R::table().info(), record.storeId, R::table().values(record));
    }
    /// Stores `record` by its key: replaces the fields of the row with the same key, or adds one.
    /// Sets `storeId` to the row's id.
    template <class R>
    bool upsert(R &record)
    {
        const qint64 id = upsertRow(R::table().info(), R::table().values(record));
        if (id <= 0)
            return false;
        record.storeId = id;
        return true;
    }
    /// Deletes `record`'s row (with the lists kept inside it) and clears its `storeId`.
    template <class R>
    bool remove(R &record)
    {
        if (record.storeId <= 0)
            return true;
        if (!deleteRows(R::table().info(), QStringLiteral("id"), record.storeId))
            return false;
        record.storeId = 0;
        return true;
    }
    /// Deletes every record of type R whose `column` equals `value`.
    template <class R>
    bool removeWhere(const QString &column, const QVariant &value)
    {
        return deleteRows(R::table().info(), column, value);
    }
    /// Deletes every record of type R.
    template <class R>
    bool removeAll()
    {
        return deleteRows(R::table().info(), {}, {});
    }

    /// Rows of `table` (all when `column` is empty, else those whose `column` equals `value`), in id order.
    /// `read`, when given, tells whether the table could be read (false: the list is empty for that).
    std::vector<StoredRow> selectRows(const TableInfo &table, const QString &column, const QVariant &value,
                                      bool *read = nullptr);
    /// Number of rows in `table`, or -1.
    qint64 countRows(const TableInfo &table);
    /// Adds a row; its id, or 0 on failure.
    qint64 insertRow(const TableInfo &table, const QVariantList &values);
    /// Replaces the values of row `id`; false on failure or when there is no such row.
    bool updateRow(const TableInfo &table, qint64 id, const QVariantList &values);
    /// Inserts or, on a key already stored, updates; the row's id, or 0 on failure.
    qint64 upsertRow(const TableInfo &table, const QVariantList &values);
    /// Deletes the rows whose `column` equals `value` (all when `column` is empty).
    bool deleteRows(const TableInfo &table, const QString &column, const QVariant &value);

private:
    template <class R>
    std::vector<R> make(const std::vector<StoredRow> &rows)
    {
        std::vector<R> out;
        out.reserve(rows.size());
        for (const StoredRow &row : rows)
            out.push_back(R::table().make(row.id, row.values));
        return out;
    }
    bool prepareTable(const TableInfo &table);
    bool exec(const QString &sql, const QVariantList &bindings = {}, qint64 *insertId = nullptr,
              int *affected = nullptr, std::vector<StoredRow> *rows = nullptr, int columns = 0);
    bool fail(const QString &message);

    QString m_path;
    QString m_connection;
    bool m_open = false;
    QString m_lastError;
    QSet<QString> m_preparedTables;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
};

/// The application's one store, in `ObjectStore::defaultPath()`, opened on first use
/// (or the store installed with `installSharedObjectStore`). Main thread only.
ObjectStore &sharedObjectStore();
/// Makes `store` (not owned) the shared store; nullptr returns to the default one. For tests.
void installSharedObjectStore(ObjectStore *store);

} // namespace lumo::db
