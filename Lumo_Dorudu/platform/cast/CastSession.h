#pragma once

#include "platform/cast/CastChannel.h"
#include "platform/cast/CastDevice.h"
#include "platform/cast/RemoteMediaClient.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace lumo::cast {

/// Timing of the link to a receiver. The three set-up limits run on the application's scheduler,
/// one after the other: a receiver that stops answering at any step fails the session. The answer
/// limit runs there too, per media request: one left unanswered fails, the session stays.
struct CastTimings {
    int heartbeatIntervalMs = 5000; ///< a PING this often
    int silenceLimitMs = 15000;     ///< nothing heard for this long: the receiver is gone
    int launchLimitMs = 20000;      ///< from the secure connection: the application must be running by then
    int connectLimitMs = 10000;     ///< from start(): the receiver must accept the connection by then
    int handshakeLimitMs = 10000;   ///< from the accepted connection: the secure handshake must be done by then
    int answerLimitMs = 30000;      ///< a media request (a load above all) must be answered by then
};

/// A session with one receiver: the connection, the receiver application it runs and that
/// application's media channel. Starts when the application runs and its channel is connected;
/// ends once, on request, when the receiver stops the application, or when the link is lost.
class CastSession : public QObject {
    Q_OBJECT
public:
    /// Connecting: until the receiver accepts the connection; Securing: the secure handshake;
    /// Launching: until the receiver application runs.
    enum class State { Idle, Connecting, Securing, Launching, Connected, Ended };

    CastSession(CastDevice device, QString applicationID, CastTimings timings = {}, QObject *parent = nullptr);
    ~CastSession() override;

    const CastDevice &device() const { return m_device; }
    QString applicationID() const { return m_applicationID; }
    QString sessionID() const { return m_sessionID; }
    State state() const { return m_state; }
    /// Whether end() ended the session: the owner's own stop, no failure of the receiver.
    bool wasEndedOnRequest() const { return m_endedOnRequest; }

    /// The media channel while the session is connected, else nullptr.
    RemoteMediaClient *remoteMediaClient() const;

    void start();
    /// Ends the session; with `stopCasting` the receiver application is stopped too.
    void end(bool stopCasting = true);

signals:
    void started();
    void failedToStart(const QString &reason);
    /// Emitted once, just before the session goes away (also when it is lost).
    void aboutToEnd(const QString &reason);
    void ended(const QString &reason);

private:
    void handleMessage(const CastEnvelope &envelope);
    void handleReceiverStatus(const QJsonObject &payload);
    void sendTo(const QString &destination, const char *nameSpace, const QJsonObject &payload);
    void finish(const QString &reason, bool sendStop);
    /// Fails the session after `ms` unless the step ends first (the next limit, or disarmLimit()).
    void armLimit(int ms, const QString &reason, bool sendStop);
    void disarmLimit() { ++m_limitGeneration; }

    CastDevice m_device;
    QString m_applicationID;
    CastTimings m_timings;
    QString m_senderID;
    CastChannel m_channel;
    QTimer m_heartbeat;
    QTimer m_silence;
    quint64 m_limitGeneration = 0;
    State m_state = State::Idle;
    bool m_endedOnRequest = false;
    QString m_sessionID;
    QString m_transportID;
    int m_nextRequestID = 1;
    RemoteMediaClient *m_mediaClient = nullptr;
};

} // namespace lumo::cast
