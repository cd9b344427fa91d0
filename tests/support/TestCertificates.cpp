#include "support/TestCertificates.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace lumo::test {

namespace {

// EC keys: made in milliseconds, where RSA keys take a good part of a second.
const QStringList kNewKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                             QStringLiteral("-days"), QStringLiteral("1")};

bool openssl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Makes a certificate and key in `dir`; `issuer` (certificate and key files) signs it, none
/// makes it sign itself.
TlsIdentity makeCertificate(const QTemporaryDir &dir, const QString &subjectAltName, const QString &issuerCertificate = {},
                            const QString &issuerKey = {})
{
    static QAtomicInt made;
    const QString name = QStringLiteral("server-%1").arg(made.fetchAndAddRelaxed(1));
    QStringList arguments = {QStringLiteral("req"), QStringLiteral("-x509")};
    arguments << kNewKey << QStringLiteral("-subj") << QStringLiteral("/CN=%1").arg(subjectAltName.section(QLatin1Char(':'), 1))
              << QStringLiteral("-addext") << QStringLiteral("subjectAltName=%1").arg(subjectAltName)
              << QStringLiteral("-addext") << QStringLiteral("basicConstraints=critical,CA:FALSE")
              << QStringLiteral("-addext") << QStringLiteral("extendedKeyUsage=serverAuth");
    if (!issuerCertificate.isEmpty())
        arguments << QStringLiteral("-CA") << issuerCertificate << QStringLiteral("-CAkey") << issuerKey;
    arguments << QStringLiteral("-keyout") << dir.filePath(name + QStringLiteral(".key")) << QStringLiteral("-out")
              << dir.filePath(name + QStringLiteral(".pem"));
    if (!dir.isValid() || !openssl(arguments))
        return {};
    return {contents(dir.filePath(name + QStringLiteral(".pem"))), contents(dir.filePath(name + QStringLiteral(".key")))};
}

} // namespace

TestAuthority::TestAuthority()
{
    QStringList arguments = {QStringLiteral("req"), QStringLiteral("-x509")};
    arguments << kNewKey << QStringLiteral("-subj") << QStringLiteral("/CN=Lumo Test Authority")
              << QStringLiteral("-addext") << QStringLiteral("basicConstraints=critical,CA:TRUE")
              << QStringLiteral("-addext") << QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")
              << QStringLiteral("-keyout") << m_dir.filePath(QStringLiteral("ca.key")) << QStringLiteral("-out") << caFile();
    m_ready = m_dir.isValid() && openssl(arguments);
}

QString TestAuthority::caFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

QByteArray TestAuthority::certificate() const
{
    return contents(caFile());
}

TlsIdentity TestAuthority::issue(const QString &subjectAltName) const
{
    if (!m_ready)
        return {};
    return makeCertificate(m_dir, subjectAltName, caFile(), m_dir.filePath(QStringLiteral("ca.key")));
}

TlsIdentity TestAuthority::selfSigned(const QString &subjectAltName)
{
    const QTemporaryDir dir;
    return makeCertificate(dir, subjectAltName);
}

} // namespace lumo::test
