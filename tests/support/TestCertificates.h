#pragma once

// Certificates for TLS tests, made with the openssl command in a temporary folder; nothing of the
// machine's trust store is touched. A client is told to trust a TestAuthority by its certificate
// file (caFile()) or its certificate (certificate()).
//
//   lumo::test::TestAuthority authority;
//   ASSERT_TRUE(authority.ready());
//   lumo::test::ScriptedService trusted(authority.issue("IP:127.0.0.1"));   // https://127.0.0.1:PORT/
//   lumo::test::ScriptedService untrusted(lumo::test::TestAuthority::selfSigned("IP:127.0.0.1"));

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace lumo::test {

/// What a TLS server presents: its certificate and private key (PEM; an EC key).
struct TlsIdentity {
    QByteArray certificate;
    QByteArray key;
    bool isNull() const { return certificate.isEmpty() || key.isEmpty(); }
};

/// A certificate authority made for one test.
class TestAuthority {
public:
    TestAuthority();

    /// Whether openssl made the authority.
    bool ready() const { return m_ready; }
    /// Its certificate as a PEM file, for a client to trust.
    QString caFile() const;
    QByteArray certificate() const;
    /// A server certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:other.example") that this
    /// authority signed; null when openssl failed.
    TlsIdentity issue(const QString &subjectAltName) const;

    /// A certificate for `subjectAltName` that signs itself: no authority vouches for it.
    static TlsIdentity selfSigned(const QString &subjectAltName);

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

} // namespace lumo::test
