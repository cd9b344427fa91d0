#include "Control.h"

#include "Service.h"

#include <httplib.h>

#include <QtCore/QJsonDocument>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace sandbox {

namespace {

std::optional<bool> flagOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Query items arrive as text.
    const QString text = value.isDouble() ? QString::number(value.toDouble()) : value.toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<std::int64_t> wholeOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::floor(d) == d && std::abs(d) < 1e15)
            return std::int64_t(d);
        return std::nullopt;
    }
    std::int64_t n = 0;
    if (isWholeNumber(value.toString(), &n))
        return n;
    return std::nullopt;
}

const char *updateName(Controls::Update update)
{
    switch (update) {
    case Controls::Update::None:
        return "none";
    case Controls::Update::Found:
        return "found";
    case Controls::Update::Auto:
        break;
    }
    return "auto";
}

// A list item: a JSON array of texts, or one text of names separated by commas (as a query item
// sends it). Empty clears the list.
std::optional<QStringList> patternsOf(const QJsonValue &value)
{
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray()) {
            if (!v.isString())
                return std::nullopt;
            out << v.toString();
        }
    } else if (value.isString()) {
        out = value.toString().split(QLatin1Char(','));
    } else {
        return std::nullopt;
    }
    for (QString &p : out)
        p = p.trimmed();
    out.removeAll(QString());
    return out;
}

const QString kDefaultRefusal = QStringLiteral("The service refused this action.");
const QString kFailure = QStringLiteral("Something wen't wrong, try again please.");

bool isControlPath(const std::string &path)
{
    std::size_t k = 0;
    while (k < path.size() && path[k] == '/')
        ++k;
    const std::string rest = path.substr(k);
    return rest == "control" || rest.rfind("control/", 0) == 0;
}

} // namespace

QString routeName(const std::string &path)
{
    QString name = QString::fromStdString(path);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    static const QString api = QStringLiteral("new_system/api/v1/");
    if (name.startsWith(api))
        name.remove(0, api.size());
    return name;
}

bool routeMatches(const QStringList &patterns, const QString &name)
{
    for (const QString &p : patterns) {
        if (p.endsWith(QLatin1Char('*')) ? name.startsWith(QStringView(p).chopped(1)) : name == p)
            return true;
    }
    return false;
}

Controls ControlPanel::current() const
{
    std::lock_guard lock(m_mutex);
    return m_controls;
}

QString ControlPanel::apply(const QJsonObject &items)
{
    std::lock_guard lock(m_mutex);
    Controls next = m_controls;
    bool clearLog = false;
    const auto flag = [&items](const QString &name, bool &out) -> QString {
        const auto value = flagOf(items.value(name));
        if (!value)
            return QStringLiteral("The %1 item must be true or false.").arg(name);
        out = *value;
        return {};
    };

    // A reset comes first, so the other items of the same request apply on top of the defaults.
    if (items.contains(QLatin1String("reset"))) {
        bool reset = false;
        if (QString error = flag(QStringLiteral("reset"), reset); !error.isEmpty())
            return error;
        if (reset) {
            next = Controls{};
            clearLog = true;
        }
    }
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QString &name = it.key();
        QString error;
        if (name == QLatin1String("reset")) {
            continue;
        } else if (name == QLatin1String("clear_log")) {
            bool clear = false;
            error = flag(name, clear);
            clearLog = clearLog || clear;
        } else if (name == QLatin1String("has_watch")) {
            error = flag(name, next.hasWatch);
        } else if (name == QLatin1String("released")) {
            error = flag(name, next.released);
        } else if (name == QLatin1String("update")) {
            const QString mode = it.value().toString();
            if (mode == QLatin1String("auto"))
                next.update = Controls::Update::Auto;
            else if (mode == QLatin1String("none"))
                next.update = Controls::Update::None;
            else if (mode == QLatin1String("found"))
                next.update = Controls::Update::Found;
            else
                error = QStringLiteral("The update item must be auto, none or found.");
        } else if (name == QLatin1String("force")) {
            const auto force = wholeOf(it.value());
            if (force)
                next.force = *force;
            else
                error = QStringLiteral("The force item must be a whole number.");
        } else if (name == QLatin1String("update_message") || name == QLatin1String("update_version")
                   || name == QLatin1String("update_url")) {
            if (!it.value().isString())
                error = QStringLiteral("The %1 item must be text.").arg(name);
            QString &text = name == QLatin1String("update_message")   ? next.updateMessage
                            : name == QLatin1String("update_version") ? next.updateVersion
                                                                      : next.updateUrl;
            text = it.value().toString();
        } else if (name == QLatin1String("remote_config_status")) {
            const auto status = wholeOf(it.value());
            if (status && *status >= 200 && *status <= 599)
                next.remoteConfigStatus = int(*status);
            else
                error = QStringLiteral("The remote_config_status item must be an HTTP status from 200 to 599.");
        } else if (name == QLatin1String("refuse") || name == QLatin1String("fail")
                   || name == QLatin1String("slow")) {
            const auto patterns = patternsOf(it.value());
            if (!patterns)
                error = QStringLiteral("The %1 item must be route names, as a list or separated by commas.").arg(name);
            else
                (name == QLatin1String("refuse") ? next.refuse : name == QLatin1String("fail") ? next.fail : next.slow) =
                    *patterns;
        } else if (name == QLatin1String("refuse_message")) {
            if (it.value().isString())
                next.refuseMessage = it.value().toString();
            else
                error = QStringLiteral("The refuse_message item must be text.");
        } else if (name == QLatin1String("fail_status")) {
            const auto status = wholeOf(it.value());
            if (status && *status >= 200 && *status <= 599)
                next.failStatus = int(*status);
            else
                error = QStringLiteral("The fail_status item must be an HTTP status from 200 to 599.");
        } else if (name == QLatin1String("slow_ms")) {
            const auto ms = wholeOf(it.value());
            if (ms && *ms >= 0 && *ms <= 120000)
                next.slowMs = *ms;
            else
                error = QStringLiteral("The slow_ms item must be a whole number from 0 to 120000.");
        } else {
            error = QStringLiteral("Unknown control item \"%1\".").arg(name);
        }
        if (!error.isEmpty())
            return error;
    }
    m_controls = next;
    if (clearLog)
        m_log = QJsonArray();
    return {};
}

QJsonObject ControlPanel::describe(const Controls &controls)
{
    return QJsonObject{{"has_watch", controls.hasWatch},
                       {"released", controls.released},
                       {"update", updateName(controls.update)},
                       {"force", qint64(controls.force)},
                       {"update_message", controls.updateMessage},
                       {"update_version", controls.updateVersion},
                       {"update_url", controls.updateUrl},
                       {"remote_config_status", controls.remoteConfigStatus},
                       {"refuse", QJsonArray::fromStringList(controls.refuse)},
                       {"refuse_message", controls.refuseMessage.isEmpty() ? kDefaultRefusal : controls.refuseMessage},
                       {"fail", QJsonArray::fromStringList(controls.fail)},
                       {"fail_status", controls.failStatus},
                       {"slow", QJsonArray::fromStringList(controls.slow)},
                       {"slow_ms", qint64(controls.slowMs)}};
}

void ControlPanel::record(const QString &method, const QString &path, const QJsonObject &query)
{
    std::lock_guard lock(m_mutex);
    m_log.append(QJsonObject{{"method", method}, {"path", path}, {"query", query}});
    // A service left running (push polls every few seconds) keeps only the newest requests.
    while (m_log.size() > kLogLimit)
        m_log.removeFirst();
}

QJsonArray ControlPanel::log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

bool hasBody(const httplib::Request &req)
{
    if (req.has_header("Transfer-Encoding"))
        return true;
    const std::string length = req.get_header_value("Content-Length");
    return !length.empty() && length != "0";
}

bool failed(const Service &service, const httplib::Request &req, httplib::Response &res)
{
    const Controls controls = service.control.current();
    if (!routeMatches(controls.fail, routeName(req.path)))
        return false;
    writeJson(res, controls.failStatus, QJsonObject{{"code", "error"}, {"message", kFailure}});
    return true;
}

bool refused(const Service &service, const httplib::Request &req, httplib::Response &res)
{
    const Controls controls = service.control.current();
    if (!routeMatches(controls.refuse, routeName(req.path)))
        return false;
    writeJson(res, 200, QJsonObject{{"code", "error"},
                                    {"message", controls.refuseMessage.isEmpty() ? kDefaultRefusal
                                                                                 : controls.refuseMessage}});
    return true;
}

void registerControl(httplib::Server &server, Service &service)
{
    // Noted on arrival, before any handler runs, so the log keeps the order the client sent in.
    server.set_pre_routing_handler([&service](const httplib::Request &req, httplib::Response &res) {
        if (!isControlPath(req.path)) {
            // The client joins its base and "/check" with two slashes; the log shows one.
            QString path = QString::fromStdString(req.path);
            while (path.startsWith(QLatin1String("//")))
                path.remove(0, 1);
            QJsonObject query;
            for (const auto &[name, value] : req.params)
                query.insert(QString::fromStdString(name), QString::fromStdString(value));
            service.control.record(QString::fromStdString(req.method), path, query);

            const Controls controls = service.control.current();
            const QString name = routeName(req.path);
            if (controls.slowMs > 0 && routeMatches(controls.slow, name))
                std::this_thread::sleep_for(std::chrono::milliseconds(controls.slowMs));
            // A request with a body fails in its route, once the body is read: answering before
            // would leave the body on a kept-alive connection, to be read as the next request.
            if (!hasBody(req) && failed(service, req, res))
                return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.Get("/control", [&service](const httplib::Request &, httplib::Response &res) {
        writeJson(res, 200, ControlPanel::describe(service.control.current()));
    });
    server.Get("/control/log", [&service](const httplib::Request &, httplib::Response &res) {
        writeJson(res, 200, service.control.log());
    });
    // Items come from the query or a JSON body. The body is read only when its length is announced:
    // a bare "curl -X POST" sends none, and reading would wait for the connection to close.
    server.Post("/control", [&service](const httplib::Request &req, httplib::Response &res,
                                       const httplib::ContentReader &reader) {
        std::string body;
        if (req.has_header("Content-Length") || req.get_header_value("Transfer-Encoding") == "chunked")
            reader([&body](const char *data, std::size_t length) {
                body.append(data, length);
                return true;
            });
        QJsonObject items;
        if (!QByteArray::fromStdString(body).trimmed().isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body));
            if (!doc.isObject()) {
                writeJson(res, 422, QJsonObject{{"code", "error"},
                                                             {"message", "The body must be a JSON object."}});
                return;
            }
            items = doc.object();
        }
        for (const auto &[name, value] : req.params)
            items.insert(QString::fromStdString(name), QString::fromStdString(value));
        const QString error = service.control.apply(items);
        if (!error.isEmpty()) {
            writeJson(res, 422, QJsonObject{{"code", "error"}, {"message", error}});
            return;
        }
        writeJson(res, 200, ControlPanel::describe(service.control.current()));
    });
}

} // namespace sandbox
