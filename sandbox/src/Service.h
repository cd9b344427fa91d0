#pragma once

#include "Control.h"
#include "Db.h"
#include "Multipart.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace sandbox {

class PushHub;

/// Settings fixed at start.
struct Config {
    /// The address listened on: loopback unless a cast receiver elsewhere must reach the media.
    QString host = QStringLiteral("127.0.0.1");
    int port = 8765;
    QString dataDir;
    QString mediaDir;
    QString seedDir;
    QString apiUser = QStringLiteral("lumo");
    QString apiPassword = QStringLiteral("dorudu-sandbox");
    QString latestVersion = QStringLiteral("1.0.0");
};

/// Everything a handler can reach.
struct Service {
    Config config;
    Db db;
    PushHub *push = nullptr;
    int boundPort = 0;
    /// Answers switched by tests at run time, and the log of requests received.
    ControlPanel control;
};

/// A refusal that becomes an error reply {"code": "error", "message": ...} with `status`.
struct ApiError {
    int status;
    QString message;
};

enum class Login { None, Optional, Required };

/// One API call: the request, its parsed query and the viewer behind "AuthKey".
class Call {
public:
    Call(Service &service, const httplib::Request &req, httplib::Response &res);

    Service &service;
    const httplib::Request &req;
    httplib::Response &res;
    std::optional<std::int64_t> viewer;
    /// The raw request body (POST only; the API itself sends everything in the query).
    std::string body;
    /// The parts of a multipart/form-data body, read as they stream in.
    std::map<std::string, FormPart> form;

    Db &db() { return service.db; }
    bool has(const char *name) const;
    QString text(const char *name) const;
    /// A text that must be present and not blank (422 otherwise).
    QString requiredText(const char *name) const;
    /// A whole number; missing or malformed gives 422 with a Laravel-like message.
    std::int64_t integer(const char *name) const;
    std::int64_t integerOr(const char *name, std::int64_t fallback) const;
    /// The "page" item: 1 when missing or empty, 422 when not a whole number.
    std::int64_t page() const;
    /// "ar" when the viewer's language is Arabic or Kurdish, "en" otherwise.
    QString lang() const;
    bool arabic() const { return lang() == QLatin1String("ar"); }
    /// The address the client used to reach us, e.g. "http://127.0.0.1:8765/".
    QString base() const;
    QString hostPort() const;
    QString media(const QString &path) const { return base() + QStringLiteral("media/") + path; }
    std::int64_t requireViewer() const;
    QString path() const;
};

using Handler = std::function<QJsonValue(Call &)>;

/// Registers an API route (regex `pattern`) behind basic authentication.
void route(httplib::Server &server, Service &service, const char *method, const char *pattern, Login login,
           Handler handler);

/// A page: {current_page, data, next_page_url} plus, with `laravel`, the other paging keys.
QJsonObject pageOf(const Call &call, const QJsonArray &all, std::int64_t page, int perPage, bool laravel = false);

/// An action reply {code: "done", message}.
QJsonObject done(const QString &message);

/// "HOST:PORT", with an IPv6 address in brackets.
QString hostAndPort(const QString &host, int port);
/// "HOST:PORT" the client used (its Host header), else the address listened on.
QString hostOf(const Service &service, const httplib::Request &req);

QString nowText();
/// Answers `value` (an object or an array) as compact JSON with `status`.
void writeJson(httplib::Response &res, int status, const QJsonValue &value);
/// Whether `text` is a whole number and nothing else (no blanks around it); the number in `out`.
bool isWholeNumber(const QString &text, std::int64_t *out);
QJsonValue textOrNull(const QString &text);

} // namespace sandbox
