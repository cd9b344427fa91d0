#include "HostileServer.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

#include <memory>

namespace lumo::test {

HostileServer::HostileServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    });
}

HostileServer::~HostileServer() = default;

void HostileServer::serve(const QString &path, HostileFile file)
{
    m_files.insert(path, std::move(file));
}

QUrl HostileServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

QList<HostileRequest> HostileServer::requestsFor(const QString &path) const
{
    QList<HostileRequest> out;
    for (const HostileRequest &request : m_requests)
        if (request.path == path)
            out << request;
    return out;
}

void HostileServer::read(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", buffer.mid(end + 4));
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    HostileRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.path = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "range")
            request.range = value;
        else if (name == "if-range")
            request.ifRange = value;
    }
    m_requests << request;
    answer(socket, request);
}

void HostileServer::answer(QTcpSocket *socket, const HostileRequest &request)
{
    auto found = m_files.find(request.path);
    QByteArray head;
    if (found == m_files.end() || found->status != 200) {
        const int status = found == m_files.end() ? 404 : found->status;
        const QByteArray page = "<html>error " + QByteArray::number(status) + "</html>";
        const QByteArray location = found == m_files.end() || found->location.isEmpty()
            ? QByteArray()
            : "Location: " + found->location + "\r\n";
        head = "HTTP/1.1 " + QByteArray::number(status) + " Error\r\nContent-Type: text/html\r\n" + location
            + "Content-Length: " + QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n";
        socket->write(head + page);
        socket->disconnectFromHost();
        return;
    }
    HostileFile &file = *found;
    qint64 from = 0;
    if (file.honourRange && request.range.startsWith("bytes=")
        && (!file.honourIfRange || request.ifRange.isEmpty() || request.ifRange == file.etag)) {
        from = request.range.mid(6, request.range.indexOf('-') - 6).toLongLong();
        if (from >= file.bytes.size()) {
            socket->write("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */"
                          + QByteArray::number(file.bytes.size()) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
    }
    const QByteArray body = file.bytes.mid(from);
    if (from > 0)
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(from) + '-'
            + QByteArray::number(file.bytes.size() - 1) + '/' + QByteArray::number(file.bytes.size()) + "\r\n";
    else
        head = "HTTP/1.1 200 OK\r\n";
    head += "Content-Type: video/mp4\r\nETag: " + file.etag + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n";
    qint64 cutAfter = -1;
    if (file.cutAfterBytes >= 0 && file.cuts > 0) {
        --file.cuts;
        cutAfter = file.cutAfterBytes;
    }
    socket->write(head);
    sendBody(socket, body, cutAfter, file.chunkBytes, file.intervalMs);
}

void HostileServer::sendBody(QTcpSocket *socket, QByteArray body, qint64 cutAfter, int chunkBytes, int intervalMs)
{
    if (cutAfter >= 0)
        body = body.left(cutAfter);
    if (chunkBytes <= 0) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    ++m_open;
    auto *timer = new QTimer(socket);
    auto rest = std::make_shared<QByteArray>(std::move(body));
    QPointer<QTcpSocket> guard(socket);
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    connect(timer, &QTimer::timeout, socket, [guard, timer, rest, chunkBytes] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        guard->write(rest->left(chunkBytes));
        rest->remove(0, chunkBytes);
        if (rest->isEmpty()) {
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(intervalMs);
}

} // namespace lumo::test
