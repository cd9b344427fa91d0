#include "support/sandbox/SandboxProcess.h"

#include "support/Wait.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace lumo::test {

SandboxProcess::SandboxProcess(const QString &dataDir)
{
    if (dataDir.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>();
        m_dataDir = m_tempDir->path();
    } else {
        m_dataDir = dataDir;
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_output += QString::fromUtf8(m_process.readAllStandardOutput()); });
    // The request log goes to standard error; drop it so the pipe never fills.
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { m_process.readAllStandardError(); });
}

SandboxProcess::~SandboxProcess()
{
    stop();
}

bool SandboxProcess::start(const QStringList &extraArguments)
{
    m_output.clear();
    m_base.clear();
    m_process.start(QStringLiteral(LUMO_SANDBOX_BIN),
                    QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_dataDir}
                        + extraArguments);
    if (!m_process.waitForStarted(10000))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on (http://[^\\s/]+:\\d+)"));
    const bool ready = waitUntil(
        [this] { return listening.match(m_output).hasMatch() || m_process.state() == QProcess::NotRunning; },
        20000);
    const auto match = listening.match(m_output);
    if (!ready || !match.hasMatch())
        return false;
    m_base = match.captured(1) + QLatin1Char('/');
    return true;
}

void SandboxProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SandboxProcess::running() const
{
    return m_process.state() == QProcess::Running;
}

HttpReply SandboxProcess::control(const QJsonObject &items) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = m_base + QStringLiteral("control");
    request.basicAuth = false;
    request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    request.body = QJsonDocument(items).toJson(QJsonDocument::Compact);
    return http(request);
}

QJsonArray SandboxProcess::requestLog() const
{
    return httpGet(m_base + QStringLiteral("control/log"), false).json().array();
}

QStringList SandboxProcess::requestPaths() const
{
    QStringList paths;
    for (const QJsonValue &entry : requestLog())
        paths << entry.toObject().value(QStringLiteral("path")).toString();
    return paths;
}

QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpReply http(const HttpRequest &request)
{
    QNetworkAccessManager manager;
    QNetworkRequest req{QUrl(request.url)};
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (request.basicAuth) {
        const QByteArray pair = (SandboxProcess::apiUser() + QLatin1Char(':') + SandboxProcess::apiPassword()).toUtf8();
        req.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);
    QNetworkReply *reply = manager.sendCustomRequest(req, request.method, request.body);
    waitUntil([reply] { return reply->isFinished(); }, 30000);
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return out;
}

HttpReply httpGet(const QString &url, bool basicAuth)
{
    HttpRequest r;
    r.url = url;
    r.basicAuth = basicAuth;
    return http(r);
}

HttpReply httpPost(const QString &url, const QByteArray &authKey)
{
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    if (!authKey.isEmpty())
        r.headers.append({"AuthKey", authKey});
    return http(r);
}

QString passwordDigest(const QString &password)
{
    auto hex = [](QCryptographicHash::Algorithm a, const QString &text) {
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), a).toHex());
    };
    return hex(QCryptographicHash::Sha256, hex(QCryptographicHash::Sha1, hex(QCryptographicHash::Md5, password)));
}

} // namespace lumo::test
