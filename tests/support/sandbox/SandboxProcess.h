#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonDocument>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace lumo::test {

struct HttpReply;

/// A lumo-sandbox process on a free port with its own data folder, for one test.
class SandboxProcess {
public:
    /// Uses `dataDir` (kept across restarts) or a new temporary folder.
    explicit SandboxProcess(const QString &dataDir = QString());
    ~SandboxProcess();

    /// Starts the service (with `extraArguments` besides the port and the data folder) and waits
    /// for its "listening on" line; false when it does not come.
    bool start(const QStringList &extraArguments = {});
    void stop();
    bool running() const;

    QString dataDir() const { return m_dataDir; }
    QString mediaDir() const { return m_dataDir + QStringLiteral("/media"); }
    /// "http://127.0.0.1:PORT/" (the address it listens on)
    QString base() const { return m_base; }
    QString output() const { return m_output; }

    /// Switches the running service's answers (POST /control with `items` as JSON): 200 with the
    /// whole state, or 422 for an unknown item or a bad value.
    HttpReply control(const QJsonObject &items) const;
    /// The requests received since the start or the last clearing (GET /control/log), in order.
    QJsonArray requestLog() const;
    /// Their paths alone.
    QStringList requestPaths() const;

    static QString apiUser() { return QStringLiteral("lumo"); }
    static QString apiPassword() { return QStringLiteral("dorudu-sandbox"); }

private:
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_dataDir;
    QProcess m_process;
    QString m_output;
    QString m_base;
};

/// A plain HTTP exchange, for checking the wire format without the application's client.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray &name) const;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// Adds "Authorization: Basic" with the sandbox's pair.
    bool basicAuth = true;
};

HttpReply http(const HttpRequest &request);
HttpReply httpGet(const QString &url, bool basicAuth = true);
HttpReply httpPost(const QString &url, const QByteArray &authKey = {});

/// The digest the client sends for a typed password.
QString passwordDigest(const QString &password);

} // namespace lumo::test
