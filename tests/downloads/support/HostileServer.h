#pragma once

// A small HTTP/1.1 file server on 127.0.0.1 that misbehaves on request: it cuts transfers
// midway, ignores byte ranges, changes a file between two requests or answers with an error.
// It runs on the test's thread; answers go out while the test waits on the event loop.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>

class QTcpSocket;

namespace lumo::test {

/// One file the server offers and how it behaves.
struct HostileFile {
    QByteArray bytes;
    /// Sent as a strong ETag; a different tag in "If-Range" gets the whole file.
    QByteArray etag = "\"v1\"";
    /// Whether "Range: bytes=N-" is answered with 206; otherwise every answer is the whole file.
    bool honourRange = true;
    /// Whether an "If-Range" naming another version gets the whole file; otherwise the range of
    /// the current file is sent whatever the client holds.
    bool honourIfRange = true;
    /// An answer other than 200 sends this status with a small error page instead of the file.
    int status = 200;
    /// When >= 0, the next `cuts` answers close the connection after this many body bytes.
    qint64 cutAfterBytes = -1;
    int cuts = 0;
    /// When > 0, the body goes out in pieces this big, one every `intervalMs`.
    int chunkBytes = 0;
    int intervalMs = 5;
    /// Sent as the answer's "Location" header when not empty (a redirect, with a 3xx status).
    QByteArray location = {};
};

/// One request as the server saw it.
struct HostileRequest {
    QString path;
    QByteArray range;
    QByteArray ifRange;
};

class HostileServer : public QObject {
    Q_OBJECT

public:
    HostileServer();
    ~HostileServer() override;

    /// Offers `file` at `path` (replacing what was there).
    void serve(const QString &path, HostileFile file);
    /// The file at `path`, to change its behaviour between requests.
    HostileFile &file(const QString &path) { return m_files[path]; }
    QUrl url(const QString &path) const;

    const QList<HostileRequest> &requests() const { return m_requests; }
    /// The requests for `path`, in arrival order.
    QList<HostileRequest> requestsFor(const QString &path) const;
    /// How many answers are still being sent.
    int openTransfers() const { return m_open; }

private:
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HostileRequest &request);
    void sendBody(QTcpSocket *socket, QByteArray body, qint64 cutAfter, int chunkBytes, int intervalMs);

    QTcpServer m_server;
    QHash<QString, HostileFile> m_files;
    QList<HostileRequest> m_requests;
    int m_open = 0;
};

} // namespace lumo::test
