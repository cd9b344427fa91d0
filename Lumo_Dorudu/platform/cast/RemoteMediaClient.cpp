/*
 * Sends media-channel commands to a receiver, matches the receiver's replies to them, and keeps
 * the last media status it reported. Each command goes through sendRequest, which stamps a rising
 * requestId, records a MediaRequest as pending, hands the payload to the sender callback and
 * schedules a timeout. handleMessage later finds the pending request by requestId and completes or
 * fails it, and a MEDIA_STATUS message also refreshes the stored status and tells listeners.
 * Requests and delegates, and clients and listeners, hold pointers to each other, and each one's
 * destructor unhooks itself from the other side. After detach, pending requests fail and new
 * commands return nullptr.
 */
#include "platform/cast/RemoteMediaClient.h"

#include "platform/net/ServiceAddress.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QJsonArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace lumo::cast {

RequestDelegate::~RequestDelegate()
{
    // Clears the back-pointer in every request still naming this delegate, so a later complete()
    // or fail() calls no destroyed delegate.
    releaseRequests();
}

void RequestDelegate::releaseRequests()
{
    // The list is taken out whole, and each request's pointer is cleared directly rather than
    // through setDelegate, which would edit the delegate's list.
    const auto requests = std::exchange(m_requests, {});
    for (const QPointer<MediaRequest> &request : requests) {
        // Skips requests already destroyed, and leaves alone any request that now names a
        // different delegate.
        if (request && request->m_delegate == this)
            request->m_delegate = nullptr;
    }
}

MediaRequest::~MediaRequest()
{
    // Takes this request out of its delegate's list before it goes.
    setDelegate(nullptr);
}

void MediaRequest::setDelegate(RequestDelegate *delegate)
{
    // Setting the same delegate again is a no-op, so a delegate's list never holds one request
    // twice.
    if (m_delegate == delegate)
        return;
    if (m_delegate)
        m_delegate->m_requests.removeAll(this);
    m_delegate = delegate;
    if (m_delegate)
        m_delegate->m_requests.append(this);
}

void MediaRequest::complete()
{
    // complete() and fail() share one flag, so the first outcome wins and a later reply, timeout
    // or detach does nothing.
    if (m_finished)
        return;
    // Set before the delegate is called, so a complete() or fail() made from inside that callback
    // is ignored.
    m_finished = true;
    // The delegate may end the session, and this request with it.
    QPointer<MediaRequest> self(this);
    if (m_delegate)
        m_delegate->requestDidComplete(this);
    // Emits only when the request survived the delegate's callback.
    if (self)
        emit completed();
}

void MediaRequest::fail(const QString &error)
{
    // Same one-outcome guard as complete().
    if (m_finished)
        return;
    m_finished = true;
    QPointer<MediaRequest> self(this);
    if (m_delegate)
        m_delegate->requestDidFail(this, error);
    if (self)
        emit failed(error);
}

RemoteMediaClientListener::~RemoteMediaClientListener()
{
    // Leaves every client that still exists, so none keeps a pointer to this listener.
    const auto clients = std::exchange(m_clients, {});
    for (const QPointer<RemoteMediaClient> &client : clients) {
        if (client)
            client->m_listeners.removeAll(this);
    }
}

RemoteMediaClient::RemoteMediaClient(Sender sender, int answerLimitMs, QObject *parent)
    : QObject(parent), m_sender(std::move(sender)), m_answerLimitMs(answerLimitMs)
{
}

RemoteMediaClient::~RemoteMediaClient()
{
    // Listeners leave on their own when they go, so every one listed here is still there.
    for (RemoteMediaClientListener *listener : std::as_const(m_listeners))
        listener->m_clients.removeAll(this);
}

MediaRequest *RemoteMediaClient::sendRequest(QJsonObject payload, bool needsMediaSession)
{
    // After detach no request is made at all.
    if (!m_attached)
        return nullptr;
    if (needsMediaSession) {
        // Transport commands need the session id from a status report; zero means none is known.
        // For example, play() before any MEDIA_STATUS returns nullptr and sends nothing.
        if (!m_hasStatus || m_status.mediaSessionID == 0)
            return nullptr;
        payload.insert(QStringLiteral("mediaSessionId"), m_status.mediaSessionID);
    }
    // Ids start at 1 and only rise, so a reply whose requestId is 0 or missing never matches a
    // request.
    const int id = m_nextRequestID++;
    payload.insert(QStringLiteral("requestId"), id);
    // The client is the request's parent, so requests are destroyed with the client.
    auto *request = new MediaRequest(id, this);
    // Recorded before the sender runs, so a reply handled during the send call still finds it.
    m_pending.append(request);
    m_sender(payload);
    // A receiver that keeps the session alive but holds its answer must not leave its requester
    // waiting for good. The request is the task's context: it goes with this client.
    QPointer<MediaRequest> sent(request);
    // The limit is turned into seconds and clamped at zero: 8000 ms waits 8.0 s, and -5 fails the
    // request at once. removeAll returns nonzero only while the request is still pending, so an
    // answered request is never failed here.
    runOnMainQueueAfter(std::max(0, m_answerLimitMs) / 1000.0, [this, sent] {
        if (sent && m_pending.removeAll(sent))
            sent->fail(QStringLiteral("the receiver did not answer in time"));
    }, request);
    return request;
}

MediaRequest *RemoteMediaClient::refusedRequest(const QString &refusal)
{
    if (!m_attached)
        return nullptr;
    // Uses up an id but is never put in m_pending, so neither a reply nor the timeout can touch
    // it.
    auto *request = new MediaRequest(m_nextRequestID++, this);
    QMetaObject::invokeMethod(request, [request, refusal] { request->fail(refusal); }, Qt::QueuedConnection);
    return request;
}

namespace {
/// Why the receiver must not be sent `media`: it fetches every address it is given, so each one
/// is held to the rule for addresses from the service.
std::optional<QString> loadRefusal(const MediaInformation &media)
{
    // The content address is checked first, then each track that has a non-empty identifier; the
    // first refusal found is returned.
    if (auto refusal = net::addressRefusal(media.contentURL))
        return refusal;
    for (const MediaTrack &track : media.mediaTracks) {
        if (track.contentIdentifier && !track.contentIdentifier->isEmpty()) {
            if (auto refusal = net::addressRefusal(QUrl(*track.contentIdentifier)))
                return refusal;
        }
    }
    return std::nullopt;
}
} // namespace

MediaRequest *RemoteMediaClient::queueLoadItems(const QList<MediaQueueItem> &items, const MediaQueueLoadOptions &options)
{
    // An empty list sends nothing and returns nullptr.
    if (items.isEmpty())
        return nullptr;
    QJsonArray queue;
    for (const MediaQueueItem &item : items) {
        // One refused item refuses the whole load, and nothing is sent, not even the items before
        // it.
        if (const std::optional<QString> refusal = loadRefusal(item.mediaInformation))
            return refusedRequest(*refusal);
        queue.append(item.toJson());
    }
    // Repeat mode is always off. startIndex is passed on as given.
    QJsonObject payload{
        {QStringLiteral("type"), QStringLiteral("QUEUE_LOAD")},
        {QStringLiteral("items"), queue},
        {QStringLiteral("startIndex"), options.startIndex},
        {QStringLiteral("repeatMode"), QStringLiteral("REPEAT_OFF")},
    };
    // A position of zero or less is left out, so the receiver starts at its own default.
    if (options.playPosition > 0)
        payload.insert(QStringLiteral("currentTime"), options.playPosition);
    // A load carries no session id, so it works before any status has arrived.
    return sendRequest(payload, false);
}

// play, pause and stop need a known media session; requestStatus does not.
MediaRequest *RemoteMediaClient::play() { return sendRequest({{QStringLiteral("type"), QStringLiteral("PLAY")}}, true); }
MediaRequest *RemoteMediaClient::pause() { return sendRequest({{QStringLiteral("type"), QStringLiteral("PAUSE")}}, true); }
MediaRequest *RemoteMediaClient::stop() { return sendRequest({{QStringLiteral("type"), QStringLiteral("STOP")}}, true); }
MediaRequest *RemoteMediaClient::requestStatus() { return sendRequest({{QStringLiteral("type"), QStringLiteral("GET_STATUS")}}, false); }

MediaRequest *RemoteMediaClient::seekToTime(double seconds)
{
    // NaN and infinity are refused. A negative time is sent as 0, so seekToTime(-5) seeks to the
    // start.
    if (!std::isfinite(seconds))
        return nullptr;
    return sendRequest({{QStringLiteral("type"), QStringLiteral("SEEK")},
                        {QStringLiteral("currentTime"), std::max(0.0, seconds)}},
                       true);
}

MediaRequest *RemoteMediaClient::setStreamVolume(double level)
{
    // Non-finite levels are refused, and the rest is clamped into 0 to 1: 1.4 is sent as 1.0.
    if (!std::isfinite(level))
        return nullptr;
    return sendRequest({{QStringLiteral("type"), QStringLiteral("SET_VOLUME")},
                        {QStringLiteral("volume"), QJsonObject{{QStringLiteral("level"), std::clamp(level, 0.0, 1.0)}}}},
                       true);
}

// Worked example: reported 30 s while PLAYING, and 2500 ms since that report, gives 32.5 s, capped
// at the duration when that is above zero. When not playing it gives the reported value, and with
// no status yet it gives 0.
double RemoteMediaClient::approximateStreamPosition() const
{
    if (!m_hasStatus)
        return 0;
    double position = m_status.streamPosition;
    if (m_status.playerState == QLatin1String("PLAYING") && m_statusAge.isValid())
        position += m_statusAge.elapsed() / 1000.0;
    if (m_status.duration > 0)
        position = std::min(position, m_status.duration);
    return position;
}

void RemoteMediaClient::addListener(RemoteMediaClientListener *listener)
{
    // Null listeners and repeat adds are ignored, which keeps each list free of duplicates.
    if (!listener || m_listeners.contains(listener))
        return;
    m_listeners.append(listener);
    listener->m_clients.append(this);
}

void RemoteMediaClient::removeListener(RemoteMediaClientListener *listener)
{
    // removeAll returns zero when the listener was not added, and then the listener's side is left
    // as it is.
    if (!listener || !m_listeners.removeAll(listener))
        return;
    listener->m_clients.removeAll(this);
}

void RemoteMediaClient::handleMessage(const QJsonObject &payload)
{
    // A missing type reads as an empty string and a missing requestId as 0.
    const QString type = payload.value(QStringLiteral("type")).toString();
    const int requestID = payload.value(QStringLiteral("requestId")).toInt();
    if (type == QLatin1String("MEDIA_STATUS")) {
        const QJsonArray statuses = payload.value(QStringLiteral("status")).toArray();
        // An empty status array changes nothing and tells no one, but a request matching this
        // message's requestId still completes below.
        if (!statuses.isEmpty()) {
            const QJsonObject status = statuses.first().toObject();
            m_hasStatus = true;
            // A missing session id or player state keeps the previous value. A missing idleReason
            // clears it.
            m_status.mediaSessionID = status.value(QStringLiteral("mediaSessionId")).toInt(m_status.mediaSessionID);
            m_status.playerState = status.value(QStringLiteral("playerState")).toString(m_status.playerState);
            m_status.idleReason = status.value(QStringLiteral("idleReason")).toString();
            const double time = status.value(QStringLiteral("currentTime")).toDouble(m_status.streamPosition);
            // A missing currentTime keeps the old position. Non-finite values become 0 and
            // negatives are raised to 0.
            m_status.streamPosition = std::isfinite(time) ? std::max(0.0, time) : 0.0;
            const QJsonObject media = status.value(QStringLiteral("media")).toObject();
            // Without a media object the old contentID and duration stay. With one but no
            // duration, the duration becomes 0, which turns off the cap in
            // approximateStreamPosition.
            if (!media.isEmpty()) {
                m_status.contentID = media.value(QStringLiteral("contentId")).toString();
                const double duration = media.value(QStringLiteral("duration")).toDouble();
                m_status.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
            }
            const QJsonObject volume = status.value(QStringLiteral("volume")).toObject();
            if (volume.contains(QStringLiteral("level")))
                m_status.volume = volume.value(QStringLiteral("level")).toDouble();
            // Restarts the clock that approximateStreamPosition adds to the reported position.
            m_statusAge.start();
            // Walks a copy, because a listener may remove itself or others while being told; the
            // contains check skips any removed during the loop.
            const auto listeners = m_listeners;
            for (RemoteMediaClientListener *listener : listeners) {
                if (m_listeners.contains(listener))
                    listener->remoteMediaClientDidUpdateMediaStatus(this, m_status);
            }
            emit mediaStatusUpdated();
        }
    }
    // A message without a requestId only updates status.
    if (requestID == 0)
        return;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        QPointer<MediaRequest> request = m_pending.at(i);
        // Entries whose request was destroyed read as null and are skipped.
        if (!request || request->requestID() != requestID)
            continue;
        // Removed before the outcome is given, so the pending timeout's removeAll finds nothing,
        // and callbacks see the list without it.
        m_pending.removeAt(i);
        // Any other reply type fails the request with its reason, or with the type itself. For
        // example {"type":"LOAD_FAILED","requestId":3} fails request 3 with "LOAD_FAILED".
        if (type == QLatin1String("MEDIA_STATUS"))
            request->complete();
        else
            request->fail(payload.value(QStringLiteral("reason")).toString(type));
        return;
    }
}

void RemoteMediaClient::detach(const QString &reason)
{
    m_attached = false;
    // Copied and cleared first, so the failure callbacks see no pending requests. With m_attached
    // false, any command they issue returns nullptr.
    const auto pending = m_pending;
    m_pending.clear();
    for (const QPointer<MediaRequest> &request : pending) {
        if (request)
            request->fail(reason);
    }
}

} // namespace lumo::cast
