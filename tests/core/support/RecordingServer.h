#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records each request as
// the bytes arrived (request line, headers, body) and answers with what the
// test asks for, including slow, silent and cut-off answers. One connection at
// a time, "Connection: close" on every answer.

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace lumo::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray target; ///< exactly as on the request line, e.g. "//check?"
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /// Values of every header called `name` (case-insensitive), in order.
    QList<QByteArray> headerValues(const QByteArray &name) const
    {
        QList<QByteArray> out;
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                out.append(value);
        }
        return out;
    }
    std::optional<QByteArray> header(const QByteArray &name) const
    {
        const auto values = headerValues(name);
        return values.isEmpty() ? std::nullopt : std::optional<QByteArray>(values.first());
    }
    QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
};

struct CannedResponse {
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
    int delayMs = 0;       ///< wait before answering
    bool silent = false;   ///< never answer; hold the connection until the client gives up
    bool cutOff = false;   ///< announce more bytes than are sent, then close
};

class RecordingServer {
public:
    RecordingServer()
    {
        std::promise<quint16> ready;
        auto started = ready.get_future();
        m_thread = std::thread([this, &ready] { run(ready); });
        m_port = started.get();
    }
    ~RecordingServer()
    {
        m_stop = true;
        m_thread.join();
    }
    RecordingServer(const RecordingServer &) = delete;
    RecordingServer &operator=(const RecordingServer &) = delete;

    quint16 port() const { return m_port; }
    /// "http://127.0.0.1:PORT/"
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

    void respond(CannedResponse response)
    {
        setHandler([response](const RecordedRequest &) { return response; });
    }
    void setHandler(std::function<CannedResponse(const RecordedRequest &)> handler)
    {
        QMutexLocker lock(&m_mutex);
        m_handler = std::move(handler);
    }
    std::vector<RecordedRequest> requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    std::size_t requestCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests.size();
    }
    RecordedRequest last() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests.empty() ? RecordedRequest{} : m_requests.back();
    }

private:
    void run(std::promise<quint16> &ready)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(20))
                continue;
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                serve(*socket);
                delete socket;
            }
        }
    }

    // Waits up to `ms`, returning early when the client went away or the server stops.
    bool hold(QTcpSocket &socket, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_stop && (ms < 0 || timer.elapsed() < ms)) {
            socket.waitForReadyRead(10);
            socket.readAll();
            if (socket.state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return !m_stop;
    }

    void serve(QTcpSocket &socket)
    {
        QByteArray data;
        QElapsedTimer timer;
        timer.start();
        qsizetype headerEnd = -1;
        while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
            if (m_stop || timer.elapsed() > 5000 || (!socket.waitForReadyRead(50) && socket.state() != QAbstractSocket::ConnectedState))
                return;
            data += socket.readAll();
        }
        RecordedRequest request;
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        request.body = data.mid(headerEnd + 4);
        while (request.body.size() < length && !m_stop && timer.elapsed() < 10000) {
            if (!socket.waitForReadyRead(50) && socket.state() != QAbstractSocket::ConnectedState)
                break;
            request.body += socket.readAll();
        }
        std::function<CannedResponse(const RecordedRequest &)> handler;
        {
            QMutexLocker lock(&m_mutex);
            m_requests.push_back(request);
            handler = m_handler;
        }
        const CannedResponse response = handler ? handler(request) : CannedResponse{};
        if (response.silent) {
            hold(socket, -1);
            return;
        }
        if (response.delayMs > 0 && !hold(socket, response.delayMs))
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
        out += "Content-Type: " + response.contentType + "\r\n";
        const qsizetype announced = response.cutOff ? response.body.size() + 100 : response.body.size();
        out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += response.body;
        socket.write(out);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(500);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    std::function<CannedResponse(const RecordedRequest &)> m_handler;
    std::vector<RecordedRequest> m_requests;
};

/// One part of a multipart form as the server received it.
struct FormPart {
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray data;
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

/// Splits a multipart body by the boundary named in `contentType`.
inline std::vector<FormPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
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

} // namespace lumo::test
