#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace sandbox {

class Db;

/// Stand-in for the push-messaging service. Messages are kept in SQLite, numbered in order;
/// a client long-polls for the messages after the last number it has seen.
class PushHub {
public:
    explicit PushHub(Db &db) : m_db(db) {}

    /// Queues a message for one registration token, or for every device when `token` is empty.
    std::int64_t send(const QString &token, const QJsonObject &payload);
    /// Messages for `token` (and broadcasts) numbered above `since`; waits up to `timeoutMs` for one.
    QJsonArray poll(const QString &token, std::int64_t since, int timeoutMs);
    /// The number of the newest message; a device that registers now starts after it, so it is
    /// not handed every broadcast sent before it existed.
    std::int64_t latestId();
    /// Wakes every waiting poll (shutdown).
    void wakeAll();

private:
    QJsonArray pending(const QString &token, std::int64_t since);

    Db &m_db;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_sent = 0;
    bool m_stopping = false;
};

} // namespace sandbox
