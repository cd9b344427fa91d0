#pragma once

#include "platform/cast/CastMessage.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

#include <map>

namespace lumo::test {

/// A cast receiver on a loopback port for tests: it accepts TLS with a self-signed certificate,
/// speaks the connection, heartbeat, receiver and media channels, plays nothing and records what
/// it was asked. It can refuse a launch or a load, stop answering, or drop its connections.
class TestCastReceiver : public QObject {
    Q_OBJECT
public:
    explicit TestCastReceiver(QObject *parent = nullptr);
    ~TestCastReceiver() override;

    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    bool refuseLaunch = false;
    bool refuseLoad = false;
    bool silent = false; ///< stops answering anything, heartbeats included

    /// Every message received, in order.
    const QList<cast::CastEnvelope> &received() const { return m_received; }
    /// The payloads received on `nameSpace` whose type is `type`.
    QList<QJsonObject> payloads(const char *nameSpace, const QString &type) const;
    QString runningAppID() const { return m_appID; }
    double position() const { return m_position; }
    QString playerState() const { return m_playerState; }
    int connectionCount() const { return m_connections; }

    /// Closes every connection at once, as a receiver that loses power would.
    void dropConnections();
    /// Stops the running application on its own and tells the senders.
    void stopApplicationRemotely();

private:
    void handle(QSslSocket *socket, const cast::CastEnvelope &message);
    void reply(QSslSocket *socket, const cast::CastEnvelope &to, const char *nameSpace, QJsonObject payload);
    QJsonObject receiverStatus() const;
    QJsonObject mediaStatus() const;

    QSslServer m_server;
    std::map<QSslSocket *, cast::FrameReader> m_readers;
    QList<QPointer<QSslSocket>> m_sockets;
    QList<cast::CastEnvelope> m_received;
    QString m_appID;
    QString m_playerState = QStringLiteral("IDLE");
    QString m_contentID;
    double m_position = 0;
    int m_mediaSessionID = 0;
    int m_connections = 0;
};

} // namespace lumo::test
