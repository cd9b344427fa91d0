#include "Push.h"

#include "Db.h"
#include "Service.h"

#include <QtCore/QJsonDocument>

#include <chrono>

namespace sandbox {

std::int64_t PushHub::send(const QString &token, const QJsonObject &payload)
{
    const QString text = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    const std::int64_t id = m_db.run("INSERT INTO push_messages(token, payload, created) VALUES(?,?,?)",
                                     {token, text, nowText()});
    {
        std::lock_guard lock(m_mutex);
        ++m_sent;
    }
    m_changed.notify_all();
    return id;
}

QJsonArray PushHub::pending(const QString &token, std::int64_t since)
{
    QJsonArray out;
    for (const Row &r : m_db.rows("SELECT id, token, payload, created FROM push_messages "
                                  "WHERE id > ? AND (token = '' OR token = ?) ORDER BY id",
                                  {since, token})) {
        out.append(QJsonObject{{"id", qint64(r.i(0))},
                               {"token", r.s(1)},
                               {"created", r.s(3)},
                               {"payload", QJsonDocument::fromJson(r.s(2).toUtf8()).object()}});
    }
    return out;
}

QJsonArray PushHub::poll(const QString &token, std::int64_t since, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Note the send count before looking, so a message stored meanwhile still wakes the wait;
        // the database is read without holding our lock.
        std::uint64_t seen;
        {
            std::lock_guard lock(m_mutex);
            seen = m_sent;
        }
        QJsonArray found = pending(token, since);
        if (!found.isEmpty())
            return found;
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_until(lock, deadline, [&] { return m_stopping || m_sent != seen; }) || m_stopping)
            return {};
    }
}

std::int64_t PushHub::latestId()
{
    const auto rows = m_db.rows("SELECT COALESCE(MAX(id), 0) FROM push_messages", {});
    return rows.empty() ? 0 : rows.front().i(0);
}

void PushHub::wakeAll()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
}

} // namespace sandbox
