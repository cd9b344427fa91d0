#include "platform/cast/CastSession.h"

#include "platform/queue/MainQueue.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace lumo::cast {
namespace {
QJsonObject typed(const char *type) { return {{QStringLiteral("type"), QString::fromLatin1(type)}}; }
} // namespace

CastSession::CastSession(CastDevice device, QString applicationID, CastTimings timings, QObject *parent)
    : QObject(parent)
    , m_device(std::move(device))
    , m_applicationID(std::move(applicationID))
    , m_timings(timings)
    , m_senderID(QStringLiteral("sender-%1").arg(QRandomGenerator::global()->bounded(100000, 999999)))
{
    m_heartbeat.setInterval(m_timings.heartbeatIntervalMs);
    connect(&m_heartbeat, &QTimer::timeout, this, [this] {
        sendTo(QString::fromLatin1(kPlatformReceiverId), ns::kHeartbeat, typed("PING"));
    });
    m_silence.setSingleShot(true);
    m_silence.setInterval(m_timings.silenceLimitMs);
    connect(&m_silence, &QTimer::timeout, this, [this] { finish(QStringLiteral("the receiver stopped answering"), false); });

    connect(&m_channel, &CastChannel::connected, this, [this] {
        if (m_state != State::Connecting)
            return;
        m_state = State::Securing;
        armLimit(m_timings.handshakeLimitMs, QStringLiteral("the receiver did not complete the secure handshake"), false);
    });
    connect(&m_channel, &CastChannel::opened, this, [this] {
        m_state = State::Launching;
        m_heartbeat.start();
        m_silence.start();
        armLimit(m_timings.launchLimitMs, QStringLiteral("the receiver did not start the application"), true);
        sendTo(QString::fromLatin1(kPlatformReceiverId), ns::kConnection, typed("CONNECT"));
        QJsonObject launch = typed("LAUNCH");
        launch.insert(QStringLiteral("appId"), m_applicationID);
        launch.insert(QStringLiteral("requestId"), m_nextRequestID++);
        sendTo(QString::fromLatin1(kPlatformReceiverId), ns::kReceiver, launch);
    });
    connect(&m_channel, &CastChannel::messageReceived, this, &CastSession::handleMessage);
    connect(&m_channel, &CastChannel::closed, this, [this](const QString &reason) { finish(reason, false); });
}

CastSession::~CastSession()
{
    // Going away silently: whoever owns the session ends it first when it needs the signals.
    m_state = State::Ended;
    m_channel.blockSignals(true);
    m_channel.close();
}

RemoteMediaClient *CastSession::remoteMediaClient() const
{
    return m_state == State::Connected ? m_mediaClient : nullptr;
}

void CastSession::start()
{
    if (m_state != State::Idle)
        return;
    m_state = State::Connecting;
    armLimit(m_timings.connectLimitMs, QStringLiteral("the receiver could not be reached in time"), false);
    m_channel.connectTo(m_device.host, m_device.port);
}

void CastSession::end(bool stopCasting)
{
    if (m_state == State::Idle || m_state == State::Ended)
        return;
    m_endedOnRequest = true;
    finish(QStringLiteral("ended by the viewer"), stopCasting);
}

void CastSession::armLimit(int ms, const QString &reason, bool sendStop)
{
    // Each step's limit replaces the one before; a stale one finds the generation moved on.
    const quint64 generation = ++m_limitGeneration;
    runOnMainQueueAfter(std::max(0, ms) / 1000.0, [this, generation, reason, sendStop] {
        if (generation == m_limitGeneration)
            finish(reason, sendStop);
    }, this);
}

void CastSession::sendTo(const QString &destination, const char *nameSpace, const QJsonObject &payload)
{
    m_channel.send(makeEnvelope(m_senderID, destination, nameSpace, payload));
}

void CastSession::handleMessage(const CastEnvelope &envelope)
{
    m_silence.start();
    const QJsonObject payload = envelope.json();
    const QString type = payload.value(QStringLiteral("type")).toString();
    if (envelope.nameSpace == QLatin1String(ns::kHeartbeat)) {
        if (type == QLatin1String("PING"))
            m_channel.send(makeEnvelope(m_senderID, envelope.sourceId, ns::kHeartbeat, typed("PONG")));
        return;
    }
    if (envelope.nameSpace == QLatin1String(ns::kConnection)) {
        if (type == QLatin1String("CLOSE")
            && (envelope.sourceId == m_transportID || envelope.sourceId == QLatin1String(kPlatformReceiverId)))
            finish(QStringLiteral("the receiver closed the session"), false);
        return;
    }
    if (envelope.nameSpace == QLatin1String(ns::kReceiver)) {
        if (type == QLatin1String("RECEIVER_STATUS"))
            handleReceiverStatus(payload);
        else if (type == QLatin1String("LAUNCH_ERROR") && m_state == State::Launching)
            finish(QStringLiteral("the receiver could not start the application: ")
                       + payload.value(QStringLiteral("reason")).toString(), false);
        return;
    }
    if (envelope.nameSpace == QLatin1String(ns::kMedia) && m_mediaClient && envelope.sourceId == m_transportID)
        m_mediaClient->handleMessage(payload);
}

void CastSession::handleReceiverStatus(const QJsonObject &payload)
{
    const QJsonArray applications = payload.value(QStringLiteral("status")).toObject()
                                        .value(QStringLiteral("applications")).toArray();
    QJsonObject ours;
    for (const QJsonValue &value : applications) {
        const QJsonObject application = value.toObject();
        if (application.value(QStringLiteral("appId")).toString() == m_applicationID) {
            ours = application;
            break;
        }
    }
    if (m_state == State::Connected) {
        if (ours.isEmpty() || ours.value(QStringLiteral("sessionId")).toString() != m_sessionID)
            finish(QStringLiteral("the receiver application stopped"), false);
        return;
    }
    if (m_state != State::Launching || ours.isEmpty())
        return;
    const QString transport = ours.value(QStringLiteral("transportId")).toString();
    if (transport.isEmpty())
        return;
    m_transportID = transport;
    m_sessionID = ours.value(QStringLiteral("sessionId")).toString();
    disarmLimit();
    sendTo(m_transportID, ns::kConnection, typed("CONNECT"));
    m_mediaClient = new RemoteMediaClient(
        [this](const QJsonObject &media) { sendTo(m_transportID, ns::kMedia, media); }, m_timings.answerLimitMs, this);
    m_state = State::Connected;
    emit started();
    if (m_mediaClient && m_state == State::Connected)
        m_mediaClient->requestStatus();
}

void CastSession::finish(const QString &reason, bool sendStop)
{
    if (m_state == State::Ended || m_state == State::Idle)
        return;
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Ended;
    m_heartbeat.stop();
    m_silence.stop();
    disarmLimit();
    if (wasConnected)
        emit aboutToEnd(reason);
    if (m_mediaClient)
        m_mediaClient->detach(reason);
    if (m_channel.isOpen()) {
        if (sendStop && !m_sessionID.isEmpty()) {
            QJsonObject stop = typed("STOP");
            stop.insert(QStringLiteral("sessionId"), m_sessionID);
            stop.insert(QStringLiteral("requestId"), m_nextRequestID++);
            sendTo(QString::fromLatin1(kPlatformReceiverId), ns::kReceiver, stop);
        }
        if (!m_transportID.isEmpty())
            sendTo(m_transportID, ns::kConnection, typed("CLOSE"));
        sendTo(QString::fromLatin1(kPlatformReceiverId), ns::kConnection, typed("CLOSE"));
    }
    m_channel.close(reason);
    if (wasConnected)
        emit ended(reason);
    else
        emit failedToStart(reason);
}

} // namespace lumo::cast
