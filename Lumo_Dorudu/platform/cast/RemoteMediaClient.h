#pragma once

#include "platform/cast/MediaInformation.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

namespace lumo::cast {

class MediaRequest;

/// Told the outcome of a request it was made the delegate of. A delegate that goes away lets go
/// of its requests, so a reply arriving later finds no delegate rather than a freed one.
class RequestDelegate {
public:
    RequestDelegate() = default;
    /// A copy is the delegate of no request.
    RequestDelegate(const RequestDelegate &) {}
    RequestDelegate &operator=(const RequestDelegate &) { return *this; }
    virtual ~RequestDelegate();
    virtual void requestDidComplete(MediaRequest *) {}
    virtual void requestDidFail(MediaRequest *, const QString & /*error*/) {}

protected:
    /// Lets go of every request this is the delegate of: their outcomes are told to no one.
    void releaseRequests();

private:
    friend class MediaRequest;
    QList<QPointer<MediaRequest>> m_requests;
};

/// One request sent to the receiver's media channel; it completes with the receiver's status
/// reply or fails with its error reply, when the receiver does not answer in time, or when the
/// session ends first.
class MediaRequest : public QObject {
    Q_OBJECT
public:
    MediaRequest(int requestID, QObject *parent) : QObject(parent), m_requestID(requestID) {}
    ~MediaRequest() override;
    int requestID() const { return m_requestID; }
    /// Makes `delegate` (not owned; nullptr for none) the one told the outcome.
    void setDelegate(RequestDelegate *delegate);
    RequestDelegate *delegate() const { return m_delegate; }
    bool isFinished() const { return m_finished; }

    void complete();
    void fail(const QString &error);

signals:
    void completed();
    void failed(const QString &error);

private:
    friend class RequestDelegate;
    int m_requestID;
    RequestDelegate *m_delegate = nullptr;
    bool m_finished = false;
};

/// What the receiver last said about the media it plays.
struct MediaStatus {
    int mediaSessionID = 0;
    QString playerState; ///< "IDLE", "BUFFERING", "PLAYING", "PAUSED"
    QString idleReason;
    double streamPosition = 0;
    double duration = 0;
    double volume = 1;
    QString contentID;
};

class RemoteMediaClient;

/// Told the media status of the clients it listens to. A listener that goes away stops listening
/// to every client it was added to.
class RemoteMediaClientListener {
public:
    RemoteMediaClientListener() = default;
    /// A copy listens to no client.
    RemoteMediaClientListener(const RemoteMediaClientListener &) {}
    RemoteMediaClientListener &operator=(const RemoteMediaClientListener &) { return *this; }
    virtual ~RemoteMediaClientListener();
    virtual void remoteMediaClientDidUpdateMediaStatus(RemoteMediaClient *, const MediaStatus &) {}

private:
    friend class RemoteMediaClient;
    QList<QPointer<RemoteMediaClient>> m_clients;
};

/// The media channel of a running receiver application: loading, transport controls and status.
class RemoteMediaClient : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(const QJsonObject &payload)>;

    /// Every request the receiver has not answered within `answerLimitMs` fails.
    RemoteMediaClient(Sender sender, int answerLimitMs, QObject *parent = nullptr);
    ~RemoteMediaClient() override;

    /// Loads `items` as the receiver's queue. Returns the request, or nullptr when the channel is
    /// gone or there is nothing to load. A load naming an address net::addressRefusal() turns down
    /// (the content or a track) sends nothing: its request fails with the refusal once control
    /// is back in the event loop, so that its delegate is told.
    MediaRequest *queueLoadItems(const QList<MediaQueueItem> &items, const MediaQueueLoadOptions &options = {});
    MediaRequest *play();
    MediaRequest *pause();
    MediaRequest *seekToTime(double seconds);
    MediaRequest *stop();
    MediaRequest *setStreamVolume(double level);
    MediaRequest *requestStatus();

    bool hasMediaStatus() const { return m_hasStatus; }
    MediaStatus mediaStatus() const { return m_status; }
    /// The receiver's position now: its last report moved on by the time since, while playing.
    double approximateStreamPosition() const;

    /// Adds a listener once (not owned); it is removed when it goes away.
    void addListener(RemoteMediaClientListener *listener);
    void removeListener(RemoteMediaClientListener *listener);
    bool hasListener(RemoteMediaClientListener *listener) const { return m_listeners.contains(listener); }

    /// Hands a message of the media channel to the client.
    void handleMessage(const QJsonObject &payload);
    /// The channel is gone: pending requests fail, later calls return nullptr.
    void detach(const QString &reason);

signals:
    void mediaStatusUpdated();

private:
    friend class RemoteMediaClientListener;
    MediaRequest *sendRequest(QJsonObject payload, bool needsMediaSession);
    MediaRequest *refusedRequest(const QString &refusal);

    Sender m_sender;
    int m_answerLimitMs;
    int m_nextRequestID = 1;
    bool m_attached = true;
    bool m_hasStatus = false;
    MediaStatus m_status;
    QElapsedTimer m_statusAge;
    QList<QPointer<MediaRequest>> m_pending;
    QList<RemoteMediaClientListener *> m_listeners;
};

} // namespace lumo::cast
