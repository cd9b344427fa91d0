#pragma once

#include "platform/cast/CastMessage.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

#include <map>

namespace lumo::test {

/// The receiver's listening socket: TLS for every connection, unless told to leave new ones mute.
class ReceiverServer : public QSslServer {
    Q_OBJECT
public:
    using QSslServer::QSslServer;
    /// New connections are accepted and kept open without a word of TLS.
    bool stallHandshake = false;
    int mutedConnections() const { return int(m_muted.size()); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QList<QPointer<QTcpSocket>> m_muted;
};

/// A cast receiver on a loopback port for tests: it accepts TLS with a self-signed certificate,
/// speaks the connection, heartbeat, receiver and media channels, plays nothing and records what
/// it was asked. It can refuse a launch or a load, stop answering, or drop its connections; it
/// can also keep a connection without TLS, leave a launch unanswered or hold its answer to loads.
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
    bool ignoreLaunch = false; ///< a launch is recorded and never answered (heartbeats still are)
    bool holdLoads = false;    ///< loads are recorded and their answers held back
    /// Accepts connections from now on without ever starting the secure handshake.
    void stallHandshakes(bool stall) { m_server.stallHandshake = stall; }
    /// Connections accepted and left without TLS.
    int stalledConnections() const { return m_server.mutedConnections(); }

    /// Every message received, in order.
    const QList<cast::CastEnvelope> &received() const { return m_received; }
    /// The payloads received on `nameSpace` whose type is `type`.
    QList<QJsonObject> payloads(const char *nameSpace, const QString &type) const;
    QString runningAppID() const { return m_appID; }
    double position() const { return m_position; }
    QString playerState() const { return m_playerState; }
    int connectionCount() const { return m_connections; }

    /// Loads held back so far (holdLoads), answered or not, oldest first.
    int heldLoadCount() const { return int(m_heldLoads.size()); }
    /// Answers the held load `index` late: as a load is answered, or, given `errorType`, with
    /// that error (as a receiver answers a load that a later one replaced).
    void answerHeldLoad(int index, const QString &errorType = {});

    /// Closes every connection at once, as a receiver that loses power would.
    void dropConnections();
    /// Stops the running application on its own and tells the senders.
    void stopApplicationRemotely();

private:
    void handle(QSslSocket *socket, const cast::CastEnvelope &message);
    void reply(QSslSocket *socket, const cast::CastEnvelope &to, const char *nameSpace, QJsonObject payload);
    QJsonObject receiverStatus() const;
    QJsonObject mediaStatus() const;
    /// Plays what a load names from its start position.
    void load(const cast::CastEnvelope &message);

    struct HeldLoad {
        QPointer<QSslSocket> socket;
        cast::CastEnvelope message;
    };

    ReceiverServer m_server;
    std::map<QSslSocket *, cast::FrameReader> m_readers;
    QList<QPointer<QSslSocket>> m_sockets;
    QList<cast::CastEnvelope> m_received;
    QList<HeldLoad> m_heldLoads;
    QString m_appID;
    QString m_playerState = QStringLiteral("IDLE");
    QString m_contentID;
    double m_position = 0;
    int m_mediaSessionID = 0;
    int m_connections = 0;
};

} // namespace lumo::test
