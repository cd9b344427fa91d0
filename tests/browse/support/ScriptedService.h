#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QTcpServer>

#include <functional>

namespace lumo::test {

/// A tiny HTTP service on 127.0.0.1 whose replies each test writes itself, for reply shapes the
/// local content service never gives (no "kesh" block, a forced update, a failing step). It runs
/// on the test's own event loop and records every request in arrival order.
class ScriptedService : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QString path;       ///< decoded path, e.g. "/new_system/api/v1/homeView/top rated"
        QByteArray rawPath; ///< the path as sent on the wire
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; ///< lower-case names
    };
    struct Reply {
        int status = 200;
        QByteArray body;
    };
    using Handler = std::function<Reply(const Request &)>;

    ScriptedService();
    ~ScriptedService() override;

    /// "http://127.0.0.1:PORT/"
    QString base() const;
    quint16 port() const { return m_server.serverPort(); }

    /// Answers `path` (decoded, leading "/"; a trailing "*" matches any rest) with `reply`.
    void on(const QString &path, Reply reply);
    void on(const QString &path, Handler handler);
    /// Every request so far.
    const QList<Request> &requests() const { return m_requests; }
    /// The decoded paths of the requests so far, in order.
    QStringList paths() const;
    void clearRequests() { m_requests.clear(); }

private:
    void serve(class QTcpSocket *socket);
    QTcpServer m_server;
    QList<QPair<QString, Handler>> m_routes;
    QList<Request> m_requests;
};

/// JSON text from a compact form with single quotes: jsonText("{'a': 1}").
QByteArray jsonText(const char *singleQuoted);

} // namespace lumo::test
