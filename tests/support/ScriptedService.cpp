#include "support/ScriptedService.h"

#include "support/Wait.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpSocket>

namespace lumo::test {

namespace {

// Per-connection bytes received so far, kept on the socket itself.
constexpr char kBuffer[] = "lumoTestBuffer";
constexpr char kDone[] = "lumoTestDone";

// Parses the request line and headers of `head` (everything before the blank line).
RecordedRequest parseHead(const QByteArray &head)
{
    RecordedRequest request;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype q = request.target.indexOf('?');
    request.rawPath = q < 0 ? request.target : request.target.left(q);
    // A base ending in "/" plus "/check" gives a doubled slash; routes are written with one.
    while (request.rawPath.startsWith("//"))
        request.rawPath.remove(0, 1);
    request.path = QUrl::fromPercentEncoding(request.rawPath);
    request.query = QUrlQuery(q < 0 ? QString() : QString::fromLatin1(request.target.mid(q + 1)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return request;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Scripted";
    }
}

// Narrows a 200 to the one byte range asked for; 416 when it lies outside the body.
void applyRange(const RecordedRequest &request, Reply &reply)
{
    const qsizetype size = reply.body.size();
    reply.headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
    const std::optional<QByteArray> range = request.header("Range");
    if (reply.status != 200 || !range)
        return;
    static const QRegularExpression spec(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto match = spec.match(QString::fromLatin1(*range));
    if (!match.hasMatch() || (match.capturedView(1).isEmpty() && match.capturedView(2).isEmpty()))
        return; // not one simple range: the whole body, as servers may do
    qsizetype from = 0;
    qsizetype to = size - 1;
    if (match.capturedView(1).isEmpty()) {
        from = std::max<qsizetype>(0, size - match.capturedView(2).toLongLong()); // the last N bytes
    } else {
        from = match.capturedView(1).toLongLong();
        if (!match.capturedView(2).isEmpty())
            to = std::min(to, qsizetype(match.capturedView(2).toLongLong()));
    }
    if (from >= size || from > to) {
        reply.status = 416;
        reply.headers.append({QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)});
        reply.body.clear();
        return;
    }
    reply.status = 206;
    reply.headers.append({QByteArray("Content-Range"), "bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/'
                                               + QByteArray::number(size)});
    reply.body = reply.body.mid(from, to - from + 1);
}

} // namespace

QList<QByteArray> RecordedRequest::headerValues(const QByteArray &name) const
{
    QList<QByteArray> out;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            out.append(value);
    }
    return out;
}

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const
{
    const QList<QByteArray> values = headerValues(name);
    return values.isEmpty() ? std::nullopt : std::optional<QByteArray>(values.first());
}

Reply Reply::file(QByteArray bytes, QByteArray contentType)
{
    Reply reply;
    reply.body = std::move(bytes);
    reply.contentType = std::move(contentType);
    reply.acceptRanges = true;
    return reply;
}

ScriptedService::ScriptedService() : m_server(std::make_unique<QTcpServer>())
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server.get(), &QTcpServer::newConnection, this, &ScriptedService::accept);
}

ScriptedService::ScriptedService(const TlsIdentity &identity) : m_scheme(QStringLiteral("https"))
{
    auto server = std::make_unique<QSslServer>();
    // A client that gives up on the certificate never gets this far: nothing is recorded for it.
    connect(server.get(), &QSslServer::pendingConnectionAvailable, this, &ScriptedService::accept);
    m_server = std::move(server);
    if (identity.isNull())
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    static_cast<QSslServer *>(m_server.get())->setSslConfiguration(configuration);
    m_server->listen(QHostAddress::LocalHost, 0);
}

ScriptedService::~ScriptedService() = default;

void ScriptedService::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

QString ScriptedService::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/").arg(m_scheme).arg(m_server->serverPort());
}

QUrl ScriptedService::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_server->serverPort()).arg(pathAndQuery));
}

void ScriptedService::on(const QString &path, Reply reply)
{
    on(path, [reply](const Request &) { return reply; });
}

void ScriptedService::on(const QString &path, Handler handler)
{
    m_routes.prepend({path, std::move(handler)});
}

void ScriptedService::respond(Reply reply)
{
    setHandler([reply](const Request &) { return reply; });
}

void ScriptedService::setHandler(Handler handler)
{
    m_fallback = std::move(handler);
}

void ScriptedService::hold()
{
    m_holding = true;
}

void ScriptedService::release()
{
    m_holding = false;
    std::vector<Pending> held;
    held.swap(m_held);
    for (Pending &p : held) {
        if (p.socket)
            answer(p.socket.data(), p.request, std::move(p.reply));
    }
}

void ScriptedService::release(const QString &path)
{
    std::vector<Pending> released;
    std::vector<Pending> kept;
    for (Pending &p : m_held)
        (p.request.path == path ? released : kept).push_back(std::move(p));
    m_held.swap(kept);
    for (Pending &p : released) {
        if (p.socket)
            answer(p.socket.data(), p.request, std::move(p.reply));
    }
}

QStringList ScriptedService::paths() const
{
    QStringList out;
    for (const Request &r : m_requests)
        out << r.path;
    return out;
}

int ScriptedService::count(const QString &path) const
{
    return int(paths().count(path));
}

bool ScriptedService::waitForRequests(std::size_t n, int timeoutMs) const
{
    return waitUntil([this, n] { return requestCount() >= n; }, timeoutMs);
}

void ScriptedService::read(QTcpSocket *socket)
{
    if (socket->property(kDone).toBool()) {
        socket->readAll(); // one request per connection; later bytes are not ours to answer
        return;
    }
    const QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    socket->setProperty(kBuffer, buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request = parseHead(buffer.left(headEnd));
    const qsizetype length = request.header("Content-Length").value_or("0").toLongLong();
    request.body = buffer.mid(headEnd + 4);
    if (request.body.size() < length)
        return; // the rest of the body is still on its way
    request.body.truncate(length);
    socket->setProperty(kDone, true);
    socket->setProperty(kBuffer, QByteArray());
    dispatch(socket, std::move(request));
}

void ScriptedService::dispatch(QTcpSocket *socket, Request request)
{
    m_requests.append(request);
    Reply reply{404, R"({"code":"error","message":"Not found"})"};
    bool routed = false;
    for (const auto &[pattern, handler] : m_routes) {
        const bool match = pattern.endsWith(QLatin1Char('*')) ? request.path.startsWith(pattern.chopped(1))
                                                                : request.path == pattern;
        if (match) {
            reply = handler(request);
            routed = true;
            break;
        }
    }
    if (!routed && m_fallback)
        reply = m_fallback(request);
    if (m_holding || reply.held) {
        m_held.push_back({socket, std::move(request), std::move(reply)});
        return;
    }
    answer(socket, request, std::move(reply));
}

void ScriptedService::answer(QTcpSocket *socket, const Request &request, Reply reply)
{
    if (reply.silent)
        return; // the client's time-out (or its going away) ends the connection
    if (reply.acceptRanges)
        applyRange(request, reply);
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, socket, [this, socket, request, reply] { send(socket, request, reply); });
        return;
    }
    send(socket, request, reply);
}

void ScriptedService::send(QTcpSocket *socket, const Request &request, const Reply &reply)
{
    if (reply.drop) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    const bool noBody = request.method == "HEAD";
    const qsizetype announced = reply.cutOff ? reply.body.size() + 100 : reply.body.size();
    head += "Content-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (noBody) {
        finish(socket);
        return;
    }
    if (reply.chunkBytes > 0 && reply.body.size() > reply.chunkBytes) {
        trickle(socket, reply.body, reply.chunkBytes, reply.chunkIntervalMs);
        return;
    }
    socket->write(reply.body);
    if (reply.cutOff) {
        socket->disconnectFromHost();
        return;
    }
    finish(socket);
}

void ScriptedService::trickle(QTcpSocket *socket, QByteArray rest, int chunkBytes, int intervalMs)
{
    socket->write(rest.left(chunkBytes));
    rest.remove(0, chunkBytes);
    if (rest.isEmpty()) {
        finish(socket);
        return;
    }
    QTimer::singleShot(intervalMs, socket, [this, socket, rest, chunkBytes, intervalMs] {
        trickle(socket, rest, chunkBytes, intervalMs);
    });
}

void ScriptedService::finish(QTcpSocket *socket)
{
    ++m_answered;
    socket->disconnectFromHost();
}

std::vector<FormPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    std::vector<FormPart> parts;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(pos, next - pos);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        part.data = chunk.mid(split + 4);
        parts.push_back(std::move(part));
        pos = next + 2;
    }
    return parts;
}

QByteArray FormPart::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray jsonText(const char *singleQuoted)
{
    QByteArray text(singleQuoted);
    text.replace('\'', '"');
    return text;
}

} // namespace lumo::test
