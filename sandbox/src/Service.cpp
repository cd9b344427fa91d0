/*
 * Wraps each API handler in a common HTTP pipeline and gives handlers a Call with typed access to
 * parameters. route checks Basic authentication against the configured user and password, then the
 * failed and refused gates, then resolves the AuthKey header to a viewer id, runs the handler and
 * writes its value as JSON. Handlers report user-facing errors by throwing ApiError, which becomes
 * that status with a {code: "error", message} body; any other exception is logged to stderr and
 * answered with 500. pageOf slices a full result array into one page and builds page links that
 * keep the request's other query items.
 */
#include "Service.h"

#include <httplib.h>

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <cstdio>
#include <exception>

namespace sandbox {

namespace {

// Every error response has the same shape, with "code" set to "error" plus a message.
void writeError(httplib::Response &res, int status, const QString &message)
{
    writeJson(res, status, QJsonObject{{"code", "error"}, {"message", message}});
}

// The prefix must be exactly "Basic " with that case. With AbortOnBase64DecodingErrors, bad Base64
// decodes to nothing and cannot equal the non-empty "user:password" bytes.
bool basicAuthOk(const Service &service, const httplib::Request &req)
{
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Basic ";
    if (header.compare(0, prefix.size(), prefix) != 0)
        return false;
    const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(header.substr(prefix.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    return decoded == (service.config.apiUser + QLatin1Char(':') + service.config.apiPassword).toUtf8();
}


} // namespace

// Any value that is not an array goes through toObject, so a handler returning a plain string or
// null produces an empty object.
void writeJson(httplib::Response &res, int status, const QJsonValue &value)
{
    QByteArray body;
    if (value.isArray())
        body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(body.constData(), std::size_t(body.size()), "application/json; charset=utf-8");
}

// toLongLong tolerates surrounding whitespace, so the trimmed comparison rejects it. "42" passes,
// while " 42", "4.2" and "" fail. out can be written even when the result is false (" 42" stores
// 42), so callers use it only on true.
bool isWholeNumber(const QString &text, std::int64_t *out)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (ok && out)
        *out = v;
    return ok && !text.trimmed().isEmpty() && text.trimmed() == text;
}

Call::Call(Service &service, const httplib::Request &req, httplib::Response &res)
    : service(service), req(req), res(res)
{
}

bool Call::has(const char *name) const
{
    return req.has_param(name);
}

QString Call::text(const char *name) const
{
    return QString::fromStdString(req.get_param_value(name));
}

// Whitespace-only input counts as missing, but the value is returned untrimmed.
QString Call::requiredText(const char *name) const
{
    const QString value = text(name);
    if (value.trimmed().isEmpty())
        throw ApiError{422, QStringLiteral("The %1 field is required.").arg(QString::fromLatin1(name))};
    return value;
}

std::int64_t Call::integer(const char *name) const
{
    const QString value = text(name);
    if (value.isEmpty())
        throw ApiError{422, QStringLiteral("The %1 field is required.").arg(QString::fromLatin1(name))};
    std::int64_t v = 0;
    if (!isWholeNumber(value, &v))
        throw ApiError{422, QStringLiteral("The %1 must be an integer.").arg(QString::fromLatin1(name))};
    return v;
}

// Only an absent or empty parameter gives the fallback. A present but malformed one still raises
// 422 through integer.
std::int64_t Call::integerOr(const char *name, std::int64_t fallback) const
{
    return text(name).isEmpty() ? fallback : integer(name);
}

// The page defaults to 1, and 0 or a negative page is rejected rather than clamped.
std::int64_t Call::page() const
{
    const std::int64_t p = integerOr("page", 1);
    if (p < 1)
        throw ApiError{422, QStringLiteral("The page must be at least 1.")};
    return p;
}

// Only the start of the lower-cased header is checked, so the first listed language decides.
// "ku-IQ,en" gives "ar" and "en,ar" gives "en".
QString Call::lang() const
{
    const QString header = QString::fromStdString(req.get_header_value("Accept-Language")).toLower();
    if (header.startsWith(QLatin1String("ar")) || header.startsWith(QLatin1String("ku"))
        || header.startsWith(QLatin1String("ckb")))
        return QStringLiteral("ar");
    return QStringLiteral("en");
}

// IPv6 hosts are bracketed: "::1" and 8080 give "[::1]:8080".
QString hostAndPort(const QString &host, int port)
{
    return (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':')
           + QString::number(port);
}

// The Host header is echoed as sent, and generated links use it. Without it, the configured host
// and the actually bound port are used.
QString hostOf(const Service &service, const httplib::Request &req)
{
    const QString host = QString::fromStdString(req.get_header_value("Host"));
    return host.isEmpty() ? hostAndPort(service.config.host, service.boundPort) : host;
}

QString Call::hostPort() const
{
    return hostOf(service, req);
}

QString Call::base() const
{
    return QStringLiteral("http://") + hostPort() + QLatin1Char('/');
}

// All leading slashes are stripped, so "//check" and "/check" both give "check".
QString Call::path() const
{
    QString p = QString::fromStdString(req.path);
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

std::int64_t Call::requireViewer() const
{
    if (!viewer)
        throw ApiError{401, QStringLiteral("Unauthenticated.")};
    return *viewer;
}

void route(httplib::Server &server, Service &service, const char *method, const char *pattern, Login login,
           Handler handler)
{
    auto serve = [&service, login, handler](const httplib::Request &req, httplib::Response &res,
                                            std::string body, std::map<std::string, FormPart> form) {
        // Basic authentication is checked before anything else, including the token lookup, and a
        // failure adds a WWW-Authenticate challenge.
        if (!basicAuthOk(service, req)) {
            res.set_header("WWW-Authenticate", "Basic realm=\"lumo\"");
            writeError(res, 401, QStringLiteral("Invalid basic authentication."));
            return;
        }
        if (failed(service, req, res) || refused(service, req, res))
            return;
        Call call(service, req, res);
        call.body = std::move(body);
        call.form = std::move(form);
        try {
            // An unknown AuthKey on an optional-login route is ignored and the call proceeds
            // anonymously; on a required-login route it is a 401.
            const std::string token = req.get_header_value("AuthKey");
            if (!token.empty()) {
                if (auto row = service.db.one("SELECT user_id FROM tokens WHERE token = ?",
                                              {QString::fromStdString(token)}))
                    call.viewer = row->i(0);
                else if (login == Login::Required)
                    throw ApiError{401, QStringLiteral("Unauthenticated.")};
            }
            if (login == Login::Required)
                call.requireViewer();
            writeJson(res, 200, handler(call));
        } catch (const ApiError &e) {
            writeError(res, e.status, e.message);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "lumo-sandbox: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(), e.what());
            writeError(res, 500, QStringLiteral("Something wen't wrong, try again please."));
        }
    };
    // The client joins its base address and "/check" with two slashes; accept any number.
    const std::string regex = std::string("/*") + pattern;
    if (std::string(method) == "GET") {
        // GET requests never read a body, so the handler sees an empty body and form.
        server.Get(regex, [serve](const httplib::Request &req, httplib::Response &res) { serve(req, res, {}, {}); });
        return;
    }
    // A POST without a body may come without Content-Length; reading it would wait for the
    // connection to close, so the body is read only when its length is announced.
    server.Post(regex, [serve](const httplib::Request &req, httplib::Response &res,
                               const httplib::ContentReader &reader) {
        std::string body;
        std::map<std::string, FormPart> form;
        const bool hasBody = req.has_header("Content-Length")
                             || req.get_header_value("Transfer-Encoding") == "chunked";
        // The header callback records the part's name and resets its entry; the content callback
        // appends to the current part. A repeated field name keeps only the last part.
        if (hasBody && req.is_multipart_form_data()) {
            std::string current;
            reader(
                [&](const httplib::MultipartFormData &part) {
                    current = part.name;
                    form[current] = FormPart{part.filename, part.content_type, {}};
                    return true;
                },
                [&](const char *data, std::size_t length) {
                    form[current].content.append(data, length);
                    return true;
                });
        } else if (hasBody) {
            // Any other announced body, such as url-encoded or raw JSON, is collected whole into
            // call.body.
            reader([&body](const char *data, std::size_t length) {
                body.append(data, length);
                return true;
            });
        }
        serve(req, res, std::move(body), std::move(form));
    });
}

// lastPage is at least 1 even for an empty list. Example: 25 items at 10 per page give lastPage 3,
// and page 3 takes items 20..24. Page 5 yields empty data, null from and to, and no next link.
QJsonObject pageOf(const Call &call, const QJsonArray &all, std::int64_t page, int perPage, bool laravel)
{
    const std::int64_t total = all.size();
    const std::int64_t lastPage = std::max<std::int64_t>(1, (total + perPage - 1) / perPage);
    const std::int64_t first = (page - 1) * perPage;
    QJsonArray data;
    for (std::int64_t k = first; k < std::min(total, first + perPage); ++k)
        data.append(all.at(int(k)));
    // The path is percent-encoded except for '/', so links keep their segments.
    const QString url = call.base() + QString::fromLatin1(QUrl::toPercentEncoding(call.path(), "/"));
    // Page links keep the request's other query items (sort, filter), so following one stays in the same list.
    QUrlQuery kept;
    for (const auto &[name, value] : call.req.params)
        if (name != "page")
            kept.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
    auto pageUrl = [&url, kept](std::int64_t n) {
        QUrlQuery query = kept;
        query.addQueryItem(QStringLiteral("page"), QString::number(n));
        return QJsonValue(url + QLatin1Char('?') + query.toString(QUrl::FullyEncoded));
    };
    // next_page_url is null on the last page and beyond.
    QJsonObject out{{"current_page", qint64(page)},
                    {"data", data},
                    {"next_page_url", page < lastPage ? pageUrl(page + 1) : QJsonValue()}};
    // The extra fields follow Laravel's paginator layout; without them only current_page, data and
    // next_page_url are sent.
    if (laravel) {
        out.insert("first_page_url", pageUrl(1));
        out.insert("from", data.isEmpty() ? QJsonValue() : QJsonValue(qint64(first + 1)));
        out.insert("last_page", qint64(lastPage));
        out.insert("last_page_url", pageUrl(lastPage));
        out.insert("path", url);
        out.insert("per_page", perPage);
        out.insert("prev_page_url", page > 1 ? pageUrl(page - 1) : QJsonValue());
        out.insert("to", data.isEmpty() ? QJsonValue() : QJsonValue(qint64(first + data.size())));
        out.insert("total", qint64(total));
    }
    return out;
}

QJsonObject done(const QString &message)
{
    return QJsonObject{{"code", "done"}, {"message", message}};
}

// Uses local time in the same text format as the seeded dates, so stored timestamps compare and
// sort as strings.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Empty text becomes JSON null instead of "".
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace sandbox
