#pragma once

// A scriptable HTTP/1.1 service on 127.0.0.1 for tests: each test says what every path answers,
// and the service records every request as it arrived.
//
//   lumo::test::ScriptedService api;                       // listens on a port the OS picks
//   api.on("/new_system/api/v1/home", {200, jsonText("{'data':[]}")});
//   api.on("/new_system/api/v1/homeView/*", [](const RecordedRequest &r) {   // '*' = any rest
//       return Reply{200, page(r.query.queryItemValue("page").toInt())};
//   });
//   api.on("/video.mp4", Reply::file(bytes, "video/mp4"));  // honours "Range: bytes=a-b"
//   api.respond({.status = 500});                          // every path no route takes
//   store.setValue("host", api.baseUrl());                 // "http://127.0.0.1:PORT/"
//   ...
//   ASSERT_TRUE(api.waitForRequests(1));
//   EXPECT_EQ(api.last().header("AuthKey"), QByteArray("tok"));
//
// Faults: `.delayMs` answers late, `.silent` never answers (the client's time-out ends it),
// `.cutOff` announces more bytes than it sends, `.drop` closes without a word, `.chunkBytes` with
// `.chunkIntervalMs` trickles the body; `hold()` keeps every answer back until `release()`, and
// `.held` keeps one back until `release()` or `release(path)`.
// A later `on()` for the same path wins, so a test can override a fixture's routes. Paths no route
// takes answer 404 with the service's error shape unless `respond()`/`setHandler()` says otherwise.
//
// Over TLS: `ScriptedService secure(authority.issue("IP:127.0.0.1"))` presents that certificate and
// its addresses are https (support/TlsService.h makes certificates).
//
// It runs on the thread that made it (the test's main thread): handlers may touch the test's
// variables freely, and answers go out while the test waits with waitUntil() or an event loop.
// For an address that refuses connections use closedLocalUrl() (support/ClosedPort.h), never a
// stopped service: its port is free for any other process to take.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "support/TlsService.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo::test {

/// One request as it came over the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  ///< exactly as on the request line, e.g. "//check?"
    QByteArray rawPath; ///< the target's path, leading slashes collapsed to one, still encoded
    QString path;       ///< rawPath decoded, e.g. "/new_system/api/v1/homeView/top rated"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers; ///< in order, names as sent
    QByteArray body;

    /// Values of every header called `name` (case-insensitive), in order.
    QList<QByteArray> headerValues(const QByteArray &name) const;
    /// The first header called `name`, if any.
    std::optional<QByteArray> header(const QByteArray &name) const;
};

/// What the service answers.
struct Reply {
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
    int delayMs = 0;         ///< wait this long before answering
    bool silent = false;     ///< never answer; the connection stays open until the client gives up
    bool cutOff = false;     ///< announce more bytes than are sent, then close
    bool drop = false;       ///< close the connection without answering
    bool acceptRanges = false; ///< a 200 honours one "Range: bytes=" with 206 (416 when out of bounds)
    int chunkBytes = 0;      ///< with chunkIntervalMs: send the body in pieces this big ...
    int chunkIntervalMs = 0; ///< ... this far apart
    QList<QPair<QByteArray, QByteArray>> headers = {}; ///< extra headers, e.g. {"Location", url}
    bool held = false; ///< kept back, as under hold(), until release() or release(path)

    /// A file's bytes, served with byte ranges as a media server would.
    static Reply file(QByteArray bytes, QByteArray contentType);
};

class ScriptedService : public QObject {
    Q_OBJECT

public:
    using Request = RecordedRequest;
    using Reply = test::Reply;
    using Handler = std::function<Reply(const Request &)>;

    ScriptedService();
    /// An https service presenting `identity` (a null one listens nowhere).
    explicit ScriptedService(const TlsIdentity &identity);
    ~ScriptedService() override;
    ScriptedService(const ScriptedService &) = delete;
    ScriptedService &operator=(const ScriptedService &) = delete;

    quint16 port() const { return m_server->serverPort(); }
    /// Whether it listens (an https one may have had no usable certificate).
    bool listening() const { return m_server->isListening(); }
    /// "http://127.0.0.1:PORT/" ("https://..." over TLS)
    QString baseUrl() const;
    QString base() const { return baseUrl(); }
    /// The address of `pathAndQuery` ("/red.png?delay=50") on this service.
    QUrl url(const QString &pathAndQuery) const;

    /// Answers `path` (decoded, leading "/"; a trailing "*" matches any rest) with `reply`.
    void on(const QString &path, Reply reply);
    void on(const QString &path, Handler handler);
    /// Answers every path no route takes.
    void respond(Reply reply);
    void setHandler(Handler handler);

    /// Keeps every answer back (requests are still recorded) until release().
    void hold();
    void release();
    /// Answers only the held requests to `path` (decoded), in arrival order; the rest stay held.
    void release(const QString &path);

    /// Every request so far, in arrival order.
    const QList<Request> &requests() const { return m_requests; }
    std::size_t requestCount() const { return std::size_t(m_requests.size()); }
    /// The latest request (an empty one when there is none).
    Request last() const { return m_requests.isEmpty() ? Request{} : m_requests.last(); }
    /// The decoded paths of the requests so far, in order.
    QStringList paths() const;
    /// How many requests went to `path` (decoded).
    int count(const QString &path) const;
    /// How many answers went out whole.
    int answered() const { return m_answered; }
    void clearRequests() { m_requests.clear(); }
    /// Spins the event loop until `n` requests have arrived in all; false after `timeoutMs`.
    bool waitForRequests(std::size_t n, int timeoutMs = 10000) const;

private:
    struct Pending {
        QPointer<QTcpSocket> socket; ///< gone when the client gave up while held
        Request request;
        Reply reply;
    };
    void read(QTcpSocket *socket);
    void dispatch(QTcpSocket *socket, Request request);
    void answer(QTcpSocket *socket, const Request &request, Reply reply);
    void send(QTcpSocket *socket, const Request &request, const Reply &reply);
    void trickle(QTcpSocket *socket, QByteArray rest, int chunkBytes, int intervalMs);
    void finish(QTcpSocket *socket);

    void accept();

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme = QStringLiteral("http");
    QList<QPair<QString, Handler>> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    std::vector<Pending> m_held;
    bool m_holding = false;
    int m_answered = 0;
};

/// One part of a multipart form as the service received it.
struct FormPart {
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray data;
    QByteArray header(const QByteArray &name) const;
};

/// Splits a multipart body by the boundary named in `contentType`.
std::vector<FormPart> parseMultipart(const QByteArray &contentType, const QByteArray &body);

/// JSON text from a compact form with single quotes: jsonText("{'a': 1}").
QByteArray jsonText(const char *singleQuoted);

} // namespace lumo::test
