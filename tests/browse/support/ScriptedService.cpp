#include "browse/support/ScriptedService.h"

#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>

namespace lumo::test {

ScriptedService::ScriptedService()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

ScriptedService::~ScriptedService() = default;

QString ScriptedService::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void ScriptedService::on(const QString &path, Reply reply)
{
    on(path, [reply](const Request &) { return reply; });
}

void ScriptedService::on(const QString &path, Handler handler)
{
    // Later routes win, so a test can override a fixture's default.
    m_routes.prepend({path, std::move(handler)});
}

QStringList ScriptedService::paths() const
{
    QStringList out;
    for (const Request &r : m_requests)
        out << r.path;
    return out;
}

void ScriptedService::serve(QTcpSocket *socket)
{
    // Requests here are GET or POST without a body: everything travels in the query.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", QByteArray());
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype q = target.indexOf('?');
    request.rawPath = q < 0 ? target : target.left(q);
    // Collapse the doubled slash a base ending in "/" plus "/check" gives.
    while (request.rawPath.startsWith("//"))
        request.rawPath.remove(0, 1);
    request.path = QUrl::fromPercentEncoding(request.rawPath);
    request.query = QUrlQuery(q < 0 ? QString() : QString::fromLatin1(target.mid(q + 1)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    Reply reply{404, R"({"code":"error","message":"Not found"})"};
    for (const auto &[pattern, handler] : m_routes) {
        const bool match = pattern.endsWith(QLatin1Char('*')) ? request.path.startsWith(pattern.chopped(1))
                                                                : request.path == pattern;
        if (match) {
            reply = handler(request);
            break;
        }
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
    out += "Content-Type: application/json\r\nConnection: close\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

QByteArray jsonText(const char *singleQuoted)
{
    QByteArray text(singleQuoted);
    text.replace('\'', '"');
    return text;
}

} // namespace lumo::test
