#include "Db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace sandbox {

std::int64_t Row::i(std::size_t n) const
{
    if (n >= cols.size())
        return 0;
    if (auto v = std::get_if<std::int64_t>(&cols[n]))
        return *v;
    if (auto t = std::get_if<QString>(&cols[n]))
        return t->toLongLong();
    return 0;
}

QString Row::s(std::size_t n) const
{
    if (n >= cols.size())
        return {};
    if (auto t = std::get_if<QString>(&cols[n]))
        return *t;
    if (auto v = std::get_if<std::int64_t>(&cols[n]))
        return QString::number(*v);
    return {};
}

bool Row::isNull(std::size_t n) const
{
    return n >= cols.size() || std::holds_alternative<std::monostate>(cols[n]);
}

Db::~Db()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool Db::open(const std::string &path, std::string *error)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error)
            *error = m_db ? sqlite3_errmsg(m_db) : "cannot open database";
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    script("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
    return true;
}

namespace {

struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void prepare(sqlite3 *db, const char *sql, const std::vector<Value> &args, Statement &st)
{
    if (sqlite3_prepare_v2(db, sql, -1, &st.stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(db) + " in " + sql);
    for (std::size_t k = 0; k < args.size(); ++k) {
        const int idx = int(k) + 1;
        const Value &v = args[k];
        if (auto n = std::get_if<std::int64_t>(&v)) {
            sqlite3_bind_int64(st.stmt, idx, *n);
        } else if (auto t = std::get_if<QString>(&v)) {
            const QByteArray utf8 = t->toUtf8();
            sqlite3_bind_text(st.stmt, idx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(st.stmt, idx);
        }
    }
}

} // namespace

std::vector<Row> Db::rows(const char *sql, const std::vector<Value> &args)
{
    std::lock_guard lock(m_mutex);
    Statement st;
    prepare(m_db, sql, args, st);
    std::vector<Row> out;
    for (;;) {
        const int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(m_db));
        Row row;
        const int n = sqlite3_column_count(st.stmt);
        row.cols.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st.stmt, c)) {
            case SQLITE_NULL:
                row.cols.emplace_back(std::monostate{});
                break;
            case SQLITE_INTEGER:
                row.cols.emplace_back(std::int64_t(sqlite3_column_int64(st.stmt, c)));
                break;
            default:
                row.cols.emplace_back(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, c)),
                    sqlite3_column_bytes(st.stmt, c)));
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<Row> Db::one(const char *sql, const std::vector<Value> &args)
{
    auto all = rows(sql, args);
    if (all.empty())
        return std::nullopt;
    return std::move(all.front());
}

std::int64_t Db::run(const char *sql, const std::vector<Value> &args)
{
    std::lock_guard lock(m_mutex);
    rows(sql, args);
    return sqlite3_last_insert_rowid(m_db);
}

void Db::script(const char *sql)
{
    std::lock_guard lock(m_mutex);
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error("SQL error: " + text);
    }
}

std::int64_t Db::count(const char *sql, const std::vector<Value> &args)
{
    auto row = one(sql, args);
    return row ? row->i(0) : 0;
}

Db::Tx::Tx(Db &db) : m_db(db), m_lock(db.m_mutex)
{
    m_db.script("BEGIN IMMEDIATE");
}

Db::Tx::~Tx()
{
    if (!m_done) {
        try {
            m_db.script("ROLLBACK");
        } catch (...) {
        }
    }
}

void Db::Tx::commit()
{
    m_db.script("COMMIT");
    m_done = true;
}

} // namespace sandbox
