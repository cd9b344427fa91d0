#pragma once

// TLS for real in tests: a certificate authority made for one test and trusted through the default
// TLS configuration while it lives (as the system's authorities are), the server certificates it
// issues, and an HTTPS service on 127.0.0.1 that gives every request one answer.
//
//   lumo::test::TestAuthority authority;                                  // trusted until it goes
//   lumo::test::TlsService poster(authority.issue("IP:127.0.0.1"),
//                                 TlsService::okAnswer(png, "image/png"));
//   loader.setImage(&view, poster.url("/poster.png"));
//
// An identity for another name (issue("DNS:elsewhere.test")) or one that signs itself
// (selfSigned("IP:127.0.0.1")) is what a client that verifies its server must refuse.
// It needs the openssl command and a TLS backend for Qt Network (QSslSocket::supportsSsl()).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>

namespace lumo::test {

/// A server's certificate and private key; null when it could not be made.
struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};

class TestAuthority {
public:
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority &) = delete;
    TestAuthority &operator=(const TestAuthority &) = delete;

    /// Whether the authority was made and is trusted.
    bool ready() const { return m_ready; }
    /// Its certificate as a PEM file, for a client that is told whom to trust (the player).
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    /// A server certificate this authority signs, for `subjectAltName` ("IP:127.0.0.1",
    /// "DNS:elsewhere.test").
    TlsIdentity issue(const QString &subjectAltName);
    /// A certificate for `subjectAltName` that signs itself: no authority vouches for it.
    TlsIdentity selfSigned(const QString &subjectAltName);

private:
    TlsIdentity identityIn(const QString &name) const;

    QTemporaryDir m_dir;
    QSslConfiguration m_saved;
    int m_issued = 0;
    bool m_ready = false;
};

/// An HTTPS service on 127.0.0.1 with `identity`, answering every request with `answer` (the raw
/// response text) and closing the connection. It runs on the thread that made it.
class TlsService {
public:
    TlsService(const TlsIdentity &identity, QByteArray answer);
    TlsService(const TlsService &) = delete;
    TlsService &operator=(const TlsService &) = delete;

    bool ready() const { return m_ready; }
    /// "https://127.0.0.1:PORT/"
    QString baseUrl() const;
    /// The address of `path` ("/poster.png") on this service.
    QUrl url(const QString &path) const;
    /// How many requests arrived whole (over a connection whose handshake succeeded).
    int requests() const { return m_requests; }
    /// How many connections began a handshake, whether or not the client went on.
    int handshakes() const { return m_handshakes; }

    /// A whole answer: 200 with `body` of `contentType` and its length.
    static QByteArray okAnswer(const QByteArray &body, const QByteArray &contentType);

private:
    QSslServer m_server;
    QByteArray m_answer;
    int m_requests = 0;
    int m_handshakes = 0;
    bool m_ready = false;
};

} // namespace lumo::test
