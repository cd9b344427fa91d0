#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <cstdint>
#include <mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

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

    // Route patterns (see `routeMatches`) that a test makes misbehave.
    /// API calls answered 200 {"code": "error", "message": refuseMessage} without being carried out,
    /// as the service refuses an action.
    QStringList refuse;
    QString refuseMessage;
    /// Requests answered `failStatus` with an error reply instead of their own.
    QStringList fail;
    int failStatus = 500;
    /// Requests held for `slowMs` milliseconds before they are answered.
    QStringList slow;
    std::int64_t slowMs = 0;
};

/// The name a request is matched by: its path without leading slashes and, for the API, without
/// the "new_system/api/v1/" prefix ("addFavorite", "check", "remote-config", "media/live/...").
QString routeName(const std::string &path);
/// Whether `name` matches one of `patterns`: "*" matches everything, "prefix*" every name that
/// starts so, anything else only itself.
bool routeMatches(const QStringList &patterns, const QString &name);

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

/// Answers the refusal when the control refuses this API call; false lets it go on.
bool refused(const Service &service, const httplib::Request &req, httplib::Response &res);
/// Whether the request carries a body (announced by its length or its transfer encoding).
bool hasBody(const httplib::Request &req);
/// Answers a request of a failing route (the "fail" switch); true when it did.
bool failed(const Service &service, const httplib::Request &req, httplib::Response &res);

/// "POST /control", "GET /control" and "GET /control/log", and the recording of every other
/// request for the log.
void registerControl(httplib::Server &server, Service &service);

} // namespace sandbox
