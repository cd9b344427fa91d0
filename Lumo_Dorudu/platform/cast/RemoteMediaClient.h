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

/// Told the outcome of a request it was made the delegate of.
class RequestDelegate {
public:
    virtual ~RequestDelegate() = default;
    virtual void requestDidComplete(MediaRequest *) {}
    virtual void requestDidFail(MediaRequest *, const QString & /*error*/) {}
};

/// One request sent to the receiver's media channel; it completes with the receiver's status
/// reply or fails with its error reply (or when the session ends first).
class MediaRequest : public QObject {
    Q_OBJECT
public:
    MediaRequest(int requestID, QObject *parent) : QObject(parent), m_requestID(requestID) {}
    int requestID() const { return m_requestID; }
    void setDelegate(RequestDelegate *delegate) { m_delegate = delegate; }
    RequestDelegate *delegate() const { return m_delegate; }
    bool isFinished() const { return m_finished; }

    void complete();
    void fail(const QString &error);

signals:
    void completed();
    void failed(const QString &error);

private:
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

class RemoteMediaClientListener {
public:
    virtual ~RemoteMediaClientListener() = default;
    virtual void remoteMediaClientDidUpdateMediaStatus(RemoteMediaClient *, const MediaStatus &) {}
};

/// The media channel of a running receiver application: loading, transport controls and status.
class RemoteMediaClient : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(const QJsonObject &payload)>;

    explicit RemoteMediaClient(Sender sender, QObject *parent = nullptr);

    /// Loads `items` as the receiver's queue. Returns the request, or nullptr when the channel is
    /// gone or there is nothing to load.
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
    MediaRequest *sendRequest(QJsonObject payload, bool needsMediaSession);

    Sender m_sender;
    int m_nextRequestID = 1;
    bool m_attached = true;
    bool m_hasStatus = false;
    MediaStatus m_status;
    QElapsedTimer m_statusAge;
    QList<QPointer<MediaRequest>> m_pending;
    QList<RemoteMediaClientListener *> m_listeners;
};

} // namespace lumo::cast
