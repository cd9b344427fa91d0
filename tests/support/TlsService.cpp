#include "support/TlsService.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QSslSocket>

namespace lumo::test {
namespace {

bool openssl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An elliptic-curve key: made in a moment, where RSA takes a noticeable while under the sanitizers.
const QStringList kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

} // namespace

TestAuthority::TestAuthority()
{
    if (!m_dir.isValid()
        || !openssl(QStringList{"req", "-x509"} + kNewKey
                    + QStringList{"-days", "1", "-subj", "/CN=Lumo Test Authority", "-addext",
                                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign",
                                  "-keyout", m_dir.filePath("ca-key.pem"), "-out", m_dir.filePath("ca.pem")}))
        return;
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(m_dir.filePath("ca.pem"));
    if (authority.isEmpty())
        return;
    m_saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = m_saved;
    trusting.addCaCertificates(authority);
    QSslConfiguration::setDefaultConfiguration(trusting);
    m_ready = true;
}

TestAuthority::~TestAuthority()
{
    if (m_ready)
        QSslConfiguration::setDefaultConfiguration(m_saved);
}

TlsIdentity TestAuthority::issue(const QString &subjectAltName)
{
    const QString name = QStringLiteral("issued%1").arg(++m_issued);
    QFile extensions(m_dir.filePath(name + ".ext"));
    if (!m_ready || !extensions.open(QIODevice::WriteOnly))
        return TlsIdentity();
    extensions.write("basicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName="
                     + subjectAltName.toUtf8() + '\n');
    extensions.close();
    const QString key = m_dir.filePath(name + "-key.pem");
    const QString request = m_dir.filePath(name + ".csr");
    if (!openssl(QStringList{"req", "-new"} + kNewKey
                 + QStringList{"-subj", "/CN=Lumo Test Server", "-keyout", key, "-out", request})
        || !openssl({"x509", "-req", "-in", request, "-CA", m_dir.filePath("ca.pem"), "-CAkey",
                     m_dir.filePath("ca-key.pem"), "-set_serial", QString::number(m_issued + 1), "-days", "1",
                     "-extfile", extensions.fileName(), "-out", m_dir.filePath(name + ".pem")}))
        return TlsIdentity();
    return identityIn(name);
}

TlsIdentity TestAuthority::selfSigned(const QString &subjectAltName)
{
    const QString name = QStringLiteral("self%1").arg(++m_issued);
    if (!m_dir.isValid()
        || !openssl(QStringList{"req", "-x509"} + kNewKey
                    + QStringList{"-days", "1", "-subj", "/CN=Lumo Test Server", "-addext",
                                  "subjectAltName=" + subjectAltName, "-keyout", m_dir.filePath(name + "-key.pem"),
                                  "-out", m_dir.filePath(name + ".pem")}))
        return TlsIdentity();
    return identityIn(name);
}

TlsIdentity TestAuthority::identityIn(const QString &name) const
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(m_dir.filePath(name + ".pem"));
    QFile key(m_dir.filePath(name + "-key.pem"));
    if (certificates.isEmpty() || !key.open(QIODevice::ReadOnly))
        return TlsIdentity();
    return TlsIdentity{certificates.first(), QSslKey(key.readAll(), QSsl::Ec)};
}

TlsService::TlsService(const TlsIdentity &identity, QByteArray answer) : m_answer(std::move(answer))
{
    if (identity.isNull())
        return;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(identity.certificate);
    config.setPrivateKey(identity.key);
    m_server.setSslConfiguration(config);
    QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this] { ++m_handshakes; });
    QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray received = socket->property("received").toByteArray() + socket->readAll();
                socket->setProperty("received", received);
                if (!received.contains("\r\n\r\n"))
                    return;
                ++m_requests;
                socket->write(m_answer);
                socket->disconnectFromHost();
            });
        }
    });
    m_ready = m_server.listen(QHostAddress::LocalHost, 0);
}

QString TlsService::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort());
}

QUrl TlsService::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

QByteArray TlsService::okAnswer(const QByteArray &body, const QByteArray &contentType)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace lumo::test
