#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <cstdint>
#include <mutex>

namespace httplib {
class Server;
}

namespace sandbox {

struct Service;

/// Answers of the bootstrap documents that a test switches while the service runs, so that a
/// client can be driven through the paths a hosted service takes only now and then.
struct Controls {
    enum class Update { Auto, None, Found };

    /// "/check" offers live TV ("has_watch").
    bool hasWatch = true;
    /// "/check" lists the caller's version ("kesh-ver") among "passed"; false makes it a beta.
    bool released = true;
    /// The update check: Auto finds an update when the caller's version is not the latest one.
    Update update = Update::Auto;
    std::int64_t force = 0;
    /// Texts of a found update; empty gives the service's own.
    QString updateMessage;
    QString updateVersion;
    QString updateUrl;
    /// Status of "/remote-config"; anything but 200 answers an error instead of the document.
    int remoteConfigStatus = 200;
};

/// The switches and the log of requests received, shared by the server's worker threads.
class ControlPanel {
public:
    Controls current() const;
    /// Applies the items of a control request (all or none). Returns an error text for an unknown
    /// item or a malformed value, empty on success.
    QString apply(const QJsonObject &items);
    /// Describes `controls` as the control route answers it.
    static QJsonObject describe(const Controls &controls);

    /// Notes a request as it arrives.
    void record(const QString &method, const QString &path, const QJsonObject &query);
    /// {method, path, query} of every request since the start or the last clearing, in arrival order.
    QJsonArray log() const;

private:
    mutable std::mutex m_mutex;
    Controls m_controls;
    static constexpr qsizetype kLogLimit = 2000;
    QJsonArray m_log;
};

/// "POST /control", "GET /control" and "GET /control/log", and the recording of every other
/// request for the log.
void registerControl(httplib::Server &server, Service &service);

} // namespace sandbox
