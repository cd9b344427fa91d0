#include "support/cast/TestCastReceiver.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>

namespace lumo::test {
namespace {
constexpr const char *kSessionID = "test-session-1";
constexpr const char *kTransportID = "web-1";

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LUMO_TEST_DATA_DIR "/platform/cast/fixtures/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void ReceiverServer::incomingConnection(qintptr socketDescriptor)
{
    if (!stallHandshake) {
        QSslServer::incomingConnection(socketDescriptor);
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    m_muted.append(socket);
}

TestCastReceiver::TestCastReceiver(QObject *parent) : QObject(parent)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(fixture("receiver-cert.pem")));
    configuration.setPrivateKey(QSslKey(fixture("receiver-key.pem"), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection())) {
            ++m_connections;
            m_sockets.append(socket);
            m_readers[socket] = {};
            connect(socket, &QSslSocket::readyRead, this, [this, socket] {
                cast::FrameReader &reader = m_readers[socket];
                reader.feed(socket->readAll());
                while (auto message = reader.next())
                    handle(socket, *message);
            });
            connect(socket, &QSslSocket::disconnected, this, [this, socket] {
                m_readers.erase(socket);
                socket->deleteLater();
            });
        }
    });
}

TestCastReceiver::~TestCastReceiver()
{
    // Sockets close while the server is destroyed; their handlers must not run by then.
    for (const QPointer<QSslSocket> &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->disconnect(this);
    }
}

bool TestCastReceiver::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QList<QJsonObject> TestCastReceiver::payloads(const char *nameSpace, const QString &type) const
{
    QList<QJsonObject> found;
    for (const cast::CastEnvelope &message : m_received) {
        if (message.nameSpace == QLatin1String(nameSpace) && message.type() == type)
            found.append(message.json());
    }
    return found;
}

void TestCastReceiver::dropConnections()
{
    for (const QPointer<QSslSocket> &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->abort();
    }
}

void TestCastReceiver::stopApplicationRemotely()
{
    m_appID.clear();
    for (const QPointer<QSslSocket> &socket : std::as_const(m_sockets)) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(cast::encodeFrame(cast::makeEnvelope(QString::fromLatin1(cast::kPlatformReceiverId),
                                                               QStringLiteral("*"), cast::ns::kReceiver,
                                                               receiverStatus())));
    }
}

QJsonObject TestCastReceiver::receiverStatus() const
{
    QJsonArray applications;
    if (!m_appID.isEmpty())
        applications.append(QJsonObject{{QStringLiteral("appId"), m_appID},
                                        {QStringLiteral("sessionId"), QString::fromLatin1(kSessionID)},
                                        {QStringLiteral("transportId"), QString::fromLatin1(kTransportID)},
                                        {QStringLiteral("displayName"), QStringLiteral("Test Receiver")}});
    return {{QStringLiteral("type"), QStringLiteral("RECEIVER_STATUS")},
            {QStringLiteral("status"), QJsonObject{{QStringLiteral("applications"), applications}}}};
}

QJsonObject TestCastReceiver::mediaStatus() const
{
    QJsonArray status;
    if (m_mediaSessionID != 0)
        status.append(QJsonObject{{QStringLiteral("mediaSessionId"), m_mediaSessionID},
                                  {QStringLiteral("playerState"), m_playerState},
                                  {QStringLiteral("currentTime"), m_position},
                                  {QStringLiteral("media"), QJsonObject{{QStringLiteral("contentId"), m_contentID},
                                                                        {QStringLiteral("duration"), 600.0}}}});
    return {{QStringLiteral("type"), QStringLiteral("MEDIA_STATUS")}, {QStringLiteral("status"), status}};
}

void TestCastReceiver::reply(QSslSocket *socket, const cast::CastEnvelope &to, const char *nameSpace, QJsonObject payload)
{
    const QJsonValue requestID = to.json().value(QStringLiteral("requestId"));
    if (!requestID.isUndefined())
        payload.insert(QStringLiteral("requestId"), requestID);
    socket->write(cast::encodeFrame(cast::makeEnvelope(to.destinationId, to.sourceId, nameSpace, payload)));
}

void TestCastReceiver::load(const cast::CastEnvelope &message)
{
    const QJsonObject payload = message.json();
    const QJsonObject media = message.type() == QLatin1String("LOAD")
        ? payload.value(QStringLiteral("media")).toObject()
        : payload.value(QStringLiteral("items")).toArray().first().toObject().value(QStringLiteral("media")).toObject();
    m_contentID = media.value(QStringLiteral("contentId")).toString();
    m_position = payload.value(QStringLiteral("currentTime")).toDouble();
    m_playerState = QStringLiteral("PLAYING");
    ++m_mediaSessionID;
}

void TestCastReceiver::answerHeldLoad(int index, const QString &errorType)
{
    const HeldLoad held = m_heldLoads.value(index);
    if (!held.socket || held.socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (!errorType.isEmpty()) {
        reply(held.socket, held.message, cast::ns::kMedia, {{QStringLiteral("type"), errorType}});
        return;
    }
    load(held.message);
    reply(held.socket, held.message, cast::ns::kMedia, mediaStatus());
}

void TestCastReceiver::handle(QSslSocket *socket, const cast::CastEnvelope &message)
{
    m_received.append(message);
    if (silent)
        return;
    const QJsonObject payload = message.json();
    const QString type = message.type();
    if (message.nameSpace == QLatin1String(cast::ns::kHeartbeat)) {
        if (type == QLatin1String("PING"))
            reply(socket, message, cast::ns::kHeartbeat, {{QStringLiteral("type"), QStringLiteral("PONG")}});
        return;
    }
    if (message.nameSpace == QLatin1String(cast::ns::kReceiver)) {
        if (type == QLatin1String("LAUNCH")) {
            if (refuseLaunch) {
                reply(socket, message, cast::ns::kReceiver, {{QStringLiteral("type"), QStringLiteral("LAUNCH_ERROR")},
                                                             {QStringLiteral("reason"), QStringLiteral("NOT_FOUND")}});
                return;
            }
            if (ignoreLaunch)
                return;
            m_appID = payload.value(QStringLiteral("appId")).toString();
        } else if (type == QLatin1String("STOP")) {
            m_appID.clear();
            m_mediaSessionID = 0;
        }
        if (type == QLatin1String("LAUNCH") || type == QLatin1String("STOP") || type == QLatin1String("GET_STATUS"))
            reply(socket, message, cast::ns::kReceiver, receiverStatus());
        return;
    }
    if (message.nameSpace != QLatin1String(cast::ns::kMedia) || message.destinationId != QLatin1String(kTransportID))
        return;
    if (type == QLatin1String("QUEUE_LOAD") || type == QLatin1String("LOAD")) {
        if (refuseLoad) {
            reply(socket, message, cast::ns::kMedia, {{QStringLiteral("type"), QStringLiteral("LOAD_FAILED")}});
            return;
        }
        if (holdLoads) {
            m_heldLoads.append({socket, message});
            return;
        }
        load(message);
    } else if (payload.value(QStringLiteral("mediaSessionId")).toInt() != m_mediaSessionID && type != QLatin1String("GET_STATUS")) {
        reply(socket, message, cast::ns::kMedia, {{QStringLiteral("type"), QStringLiteral("INVALID_REQUEST")},
                                                  {QStringLiteral("reason"), QStringLiteral("INVALID_MEDIA_SESSION_ID")}});
        return;
    } else if (type == QLatin1String("PLAY")) {
        m_playerState = QStringLiteral("PLAYING");
    } else if (type == QLatin1String("PAUSE")) {
        m_playerState = QStringLiteral("PAUSED");
    } else if (type == QLatin1String("SEEK")) {
        m_position = payload.value(QStringLiteral("currentTime")).toDouble();
    } else if (type == QLatin1String("STOP")) {
        m_playerState = QStringLiteral("IDLE");
    }
    reply(socket, message, cast::ns::kMedia, mediaStatus());
}

} // namespace lumo::test
