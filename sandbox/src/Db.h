#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace sandbox {

/// One SQL value: NULL, a whole number or a text.
using Value = std::variant<std::monostate, std::int64_t, QString>;

/// One result row; missing or NULL columns read as 0 / empty text.
struct Row {
    std::vector<Value> cols;
    std::int64_t i(std::size_t n) const;
    QString s(std::size_t n) const;
    bool isNull(std::size_t n) const;
};

/// The service's SQLite file. Every call takes the connection's lock, so request handlers
/// on the server's worker threads can share it; `Tx` holds the lock across several calls.
class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    bool open(const std::string &path, std::string *error);
    std::vector<Row> rows(const char *sql, const std::vector<Value> &args = {});
    std::optional<Row> one(const char *sql, const std::vector<Value> &args = {});
    /// Runs a statement and returns the id of the last inserted row.
    std::int64_t run(const char *sql, const std::vector<Value> &args = {});
    /// Runs several statements without arguments (schema).
    void script(const char *sql);
    std::int64_t count(const char *sql, const std::vector<Value> &args = {});

    class Tx {
    public:
        explicit Tx(Db &db);
        ~Tx();
        void commit();

    private:
        Db &m_db;
        std::unique_lock<std::recursive_mutex> m_lock;
        bool m_done = false;
    };

private:
    sqlite3 *m_db = nullptr;
    std::recursive_mutex m_mutex;
};

} // namespace sandbox
