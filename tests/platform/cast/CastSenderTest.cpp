/*
 * Tests the cast sender against a local test receiver and in isolation. Framing tests feed encoded
 * envelopes to a FrameReader in arbitrary pieces and after corrupt data. Discovery tests read
 * receivers from an environment variable. CastSessionTest starts a SessionManager session against
 * TestCastReceiver, whose switches make it refuse, hold, stall or drop. A RecordingListener logs
 * the order of session events. Tests of time limits drive them with a ManualScheduler advanced by
 * hand, so no test waits out a real limit.
 */
#include "support/cast/TestCastReceiver.h"

#include "platform/cast/CastContext.h"
#include "platform/cast/CastDiscovery.h"
#include "platform/cast/CastMessage.h"
#include "platform/cast/MediaInformation.h"
#include "platform/cast/SessionManager.h"

#include "platform/queue/ManualScheduler.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace lumo::cast {
namespace {

using test::TestCastReceiver;
// The receiver application id passed to every manager here; the last test expects the same value
// as the fallback.
constexpr const char *kAppID = "CC1AD845";

// ---- framing -------------------------------------------------------------------------------

QByteArray lengthPrefix(quint32 length)
{
    // Builds the four-byte big-endian length that heads each frame, used to hand-build the broken
    // frames below.
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

// The two-frame stream is fed in pieces of 1, 3 and 7 bytes and in one piece. After each feed the
// reader is drained until next() gives nothing. Pieces of 1 byte split the multi-byte UTF-8 text,
// which must still decode whole.
TEST(CastFraming, MessagesSurviveAnySplitOfTheStream)
{
    const CastEnvelope first = makeEnvelope("sender-1", "receiver-0", ns::kReceiver,
                                            {{"type", "LAUNCH"}, {"appId", kAppID}, {"requestId", 1}});
    const CastEnvelope second = makeEnvelope("sender-1", "web-1", ns::kMedia, {{"type", "PLAY"}, {"text", "مرحبا"}});
    const QByteArray stream = encodeFrame(first) + encodeFrame(second);
    for (int piece : {1, 3, 7, int(stream.size())}) {
        FrameReader reader;
        QList<CastEnvelope> decoded;
        // The last piece may be shorter; mid() clips it at the end of the stream.
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.feed(stream.mid(at, piece));
            while (auto message = reader.next())
                decoded.append(*message);
        }
        ASSERT_EQ(decoded.size(), 2) << "piece " << piece;
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(decoded[0].nameSpace, QString::fromLatin1(ns::kReceiver));
        EXPECT_EQ(decoded[0].destinationId, "receiver-0");
        EXPECT_EQ(decoded[0].json().value("appId").toString(), kAppID);
        EXPECT_EQ(decoded[1].json().value("text").toString(), QString::fromUtf8("مرحبا"));
    }
}

// Each broken frame is followed by a valid one. The reader must return nothing, report failure,
// and keep returning nothing, so the valid frame is never delivered.
TEST(CastFraming, BrokenStreamsFailForGood)
{
    struct Case { const char *name; QByteArray bytes; };
    const QByteArray garbage("\x0a\x05hello\xff\xff", 9);
    // The over-limit case carries only 16 body bytes, so the reader must fail on the length alone
    // rather than wait for the rest of the body.
    const Case cases[] = {
        {"zero length", lengthPrefix(0)},
        {"over the limit", lengthPrefix(kMaxMessageBytes + 1) + QByteArray(16, 'x')},
        {"not a message", lengthPrefix(quint32(garbage.size())) + garbage},
        {"required fields missing", lengthPrefix(2) + QByteArray("\x08\x00", 2)},
    };
    for (const Case &c : cases) {
        FrameReader reader;
        reader.feed(c.bytes + encodeFrame(makeEnvelope("a", "b", ns::kMedia, {{"type", "PLAY"}})));
        EXPECT_FALSE(reader.next().has_value()) << c.name;
        EXPECT_TRUE(reader.failed()) << c.name;
        EXPECT_FALSE(reader.next().has_value()) << c.name << ": nothing after a broken frame";
    }
}

// ---- discovery -----------------------------------------------------------------------------

TEST(CastDiscovery, ReceiverListFromTheEnvironment)
{
    // Entries are comma-separated and trimmed. "name@host:port" sets the name, and a bare
    // host:port is named after its host. Brackets around an IPv6 host are removed, and a host
    // without a port gets 8009. "bad:port" and ":8009" are dropped, so six entries yield four
    // devices.
    const QList<CastDevice> devices = CastDiscovery::parseReceiverList(
        " Living Room@192.0.2.7:8009, 127.0.0.1:9000 ,bad:port, :8009, [::1]:8010, host-only");
    ASSERT_EQ(devices.size(), 4);
    EXPECT_EQ(devices[0].friendlyName, "Living Room");
    EXPECT_EQ(devices[0].host, "192.0.2.7");
    EXPECT_EQ(devices[0].port, 8009);
    EXPECT_EQ(devices[1].friendlyName, "127.0.0.1");
    EXPECT_EQ(devices[1].port, 9000);
    EXPECT_EQ(devices[2].host, "::1");
    EXPECT_EQ(devices[3].host, "host-only");
    EXPECT_EQ(devices[3].port, 8009);
}

TEST(CastDiscovery, WithoutAvahiTheSearchEndsAtOnceWithTheNamedReceivers)
{
    qputenv(kReceiversVariable, "Test@127.0.0.1:8011");
    // A connection to a bus name that does not exist leaves no network search. The search then
    // finishes within 2 s despite its 60 s limit, listing only the receiver from the variable.
    CastDiscovery discovery(QDBusConnection(QStringLiteral("no-such-bus")));
    QSignalSpy finished(&discovery, &CastDiscovery::searchFinished);
    discovery.start(60000);
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() == 1; }, 2000));
    EXPECT_FALSE(discovery.networkSearchAvailable());
    ASSERT_EQ(discovery.devices().size(), 1);
    EXPECT_EQ(discovery.devices()[0].friendlyName, "Test");
    qunsetenv(kReceiversVariable);
}

// ---- sessions against the test receiver ----------------------------------------------------

struct RecordingListener : SessionManagerListener {
    QStringList events;
    void sessionManagerWillStartSession(SessionManager *, CastSession *) override { events << "willStart"; }
    void sessionManagerDidStartSession(SessionManager *, CastSession *) override { events << "didStart"; }
    void sessionManagerDidFailToStartSession(SessionManager *, CastSession *, const QString &) override { events << "didFail"; }
    void sessionManagerWillEndSession(SessionManager *, CastSession *) override { events << "willEnd"; }
    void sessionManagerDidEndSession(SessionManager *, CastSession *, const QString &) override { events << "didEnd"; }
};

// One autoplaying item with a single captions track. Its content identifier is the given WebVTT
// address, or absent for nullopt. The film address passes the address rule that the
// hostile-address test relies on.
MediaQueueItem filmItem(std::optional<QString> webvtt)
{
    MediaMetadata metadata;
    metadata.setString("Night Train", kMetadataKeyTitle);
    metadata.setString("Night Train", kMetadataKeySubtitle);
    MediaTrack track;
    track.identifier = 1;
    track.contentIdentifier = webvtt;
    track.contentType = "text/vtt";
    track.type = MediaTrackType::Text;
    track.textSubtype = MediaTextTrackSubtype::Captions;
    track.name = "Arabic Captions";
    track.languageCode = "ar";
    MediaInformation media;
    media.contentURL = QUrl("http://192.0.2.1:8765/media/video/t1-720p.mp4");
    media.streamType = MediaStreamType::Buffered;
    media.contentType = "video/mp4";
    media.metadata = metadata;
    media.mediaTracks = {track};
    return {media, true};
}

class CastSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The receiver listens before any session starts, and the listener is registered before
        // the first start, so it hears willStart.
        ASSERT_TRUE(receiver.listen());
        manager.addListener(&listener);
    }
    // The listener is declared after the manager and so is destroyed before it; removing it here
    // comes first.
    void TearDown() override { manager.removeListener(&listener); }

    CastSession *connect()
    {
        // connect() uses EXPECT rather than ASSERT. On timeout it returns whatever
        // currentSession() holds, which callers check for null.
        manager.startSession({"test", "Test", "127.0.0.1", receiver.port()});
        EXPECT_TRUE(test::waitUntil([&] { return manager.hasConnectedSession(); }, 5000));
        return manager.currentSession();
    }

    TestCastReceiver receiver;
    // Short limits keep the tests fast. Tests read them by field name, such as silenceLimitMs and
    // answerLimitMs.
    CastTimings timings{50, 400, 2000};
    SessionManager manager{kAppID, timings};
    RecordingListener listener;
};

TEST_F(CastSessionTest, StartLaunchesTheApplicationAndConnectsItsChannel)
{
    CastSession *session = connect();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(listener.events, QStringList({"willStart", "didStart"}));
    EXPECT_EQ(receiver.runningAppID(), kAppID);
    EXPECT_EQ(session->sessionID(), "test-session-1");
    ASSERT_NE(session->remoteMediaClient(), nullptr);
    // Connected to the platform first, then to the application's transport. The session counts as
    // connected once it has sent the second connect, which the receiver may not have read yet.
    const auto connects = [&] {
        QStringList ids;
        for (const CastEnvelope &m : receiver.received())
            if (m.nameSpace == QLatin1String(ns::kConnection) && m.type() == "CONNECT")
                ids << m.destinationId;
        return ids;
    };
    // The wait's result is not asserted; if fewer connects arrive, the comparison below reports
    // it.
    test::waitUntil([&] { return connects().size() >= 2; }, 5000);
    EXPECT_EQ(connects(), QStringList({"receiver-0", "web-1"}));
    // Heartbeats keep flowing and are answered: the session outlives the silence limit.
    QTest::qWait(timings.silenceLimitMs + 200);
    EXPECT_TRUE(manager.hasConnectedSession());
    EXPECT_FALSE(receiver.payloads(ns::kHeartbeat, "PING").isEmpty());
}

TEST_F(CastSessionTest, QueueLoadCarriesTheExactMediaDescription)
{
    RemoteMediaClient *client = connect()->remoteMediaClient();
    MediaRequest *request = client->queueLoadItems({filmItem(QString("http://192.0.2.1:8765/media/subtitles/t1.vtt"))});
    ASSERT_NE(request, nullptr);
    QSignalSpy completed(request, &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return completed.count() == 1; }, 5000));

    // Exactly one QUEUE_LOAD reached the receiver, and every JSON field is checked below.
    const QList<QJsonObject> loads = receiver.payloads(ns::kMedia, "QUEUE_LOAD");
    ASSERT_EQ(loads.size(), 1);
    const QJsonArray items = loads[0].value("items").toArray();
    ASSERT_EQ(items.size(), 1);
    const QJsonObject item = items[0].toObject();
    EXPECT_TRUE(item.value("autoplay").toBool());
    const QJsonObject media = item.value("media").toObject();
    EXPECT_EQ(media.value("contentId").toString(), "http://192.0.2.1:8765/media/video/t1-720p.mp4");
    EXPECT_EQ(media.value("streamType").toString(), "BUFFERED");
    EXPECT_EQ(media.value("contentType").toString(), "video/mp4");
    // The default -1 tells a missing metadataType apart from a sent 0.
    EXPECT_EQ(media.value("metadata").toObject().value("metadataType").toInt(-1), 0);
    EXPECT_EQ(media.value("metadata").toObject().value("title").toString(), "Night Train");
    EXPECT_EQ(media.value("metadata").toObject().value("subtitle").toString(), "Night Train");
    const QJsonArray tracks = media.value("tracks").toArray();
    ASSERT_EQ(tracks.size(), 1);
    const QJsonObject track = tracks[0].toObject();
    EXPECT_EQ(track.value("trackId").toInt(), 1);
    EXPECT_EQ(track.value("trackContentId").toString(), "http://192.0.2.1:8765/media/subtitles/t1.vtt");
    EXPECT_EQ(track.value("trackContentType").toString(), "text/vtt");
    EXPECT_EQ(track.value("type").toString(), "TEXT");
    EXPECT_EQ(track.value("subtype").toString(), "CAPTIONS");
    EXPECT_EQ(track.value("name").toString(), "Arabic Captions");
    EXPECT_EQ(track.value("language").toString(), "ar");
    EXPECT_FALSE(track.contains("customData"));
    // The client's status already reflects the receiver's reply once the request has completed.
    EXPECT_EQ(client->mediaStatus().playerState, "PLAYING");

    // Without a WebVTT address the one track is still sent, without its content identifier.
    client->queueLoadItems({filmItem(std::nullopt)});
    ASSERT_TRUE(test::waitUntil([&] { return receiver.payloads(ns::kMedia, "QUEUE_LOAD").size() == 2; }, 5000));
    // Index 1 is the second, trackless load, since the first payload is still recorded.
    const QJsonObject bare = receiver.payloads(ns::kMedia, "QUEUE_LOAD")[1]["items"].toArray()[0]
                                 .toObject()["media"].toObject()["tracks"].toArray()[0].toObject();
    EXPECT_FALSE(bare.contains("trackContentId"));
    EXPECT_EQ(bare.value("name").toString(), "Arabic Captions");
}

TEST_F(CastSessionTest, TransportControlsReachTheReceiver)
{
    RemoteMediaClient *client = connect()->remoteMediaClient();
    // Before any load there is no media session, so play() returns no request at all.
    EXPECT_EQ(client->play(), nullptr) << "nothing loaded yet, no media session";
    QSignalSpy loaded(client->queueLoadItems({filmItem(std::nullopt)}), &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return loaded.count() == 1; }, 5000));

    QSignalSpy paused(client->pause(), &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return paused.count() == 1; }, 5000));
    EXPECT_EQ(receiver.playerState(), "PAUSED");
    EXPECT_EQ(client->mediaStatus().playerState, "PAUSED");

    QSignalSpy sought(client->seekToTime(125.5), &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return sought.count() == 1; }, 5000));
    EXPECT_DOUBLE_EQ(receiver.position(), 125.5);
    // While paused the approximate position stays at the seek target.
    EXPECT_DOUBLE_EQ(client->approximateStreamPosition(), 125.5) << "paused: the position does not move";
    // A NaN seek target is refused with no request.
    EXPECT_EQ(client->seekToTime(std::nan("")), nullptr);

    QSignalSpy playing(client->play(), &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return playing.count() == 1; }, 5000));
    EXPECT_EQ(receiver.playerState(), "PLAYING");
    // The SEEK carried the media session id that the load established.
    EXPECT_EQ(receiver.payloads(ns::kMedia, "SEEK")[0].value("mediaSessionId").toInt(), 1);
}

TEST_F(CastSessionTest, RefusedLoadFailsTheRequestAndKeepsTheSession)
{
    receiver.refuseLoad = true;
    RemoteMediaClient *client = connect()->remoteMediaClient();
    MediaRequest *request = client->queueLoadItems({filmItem(std::nullopt)});
    QSignalSpy failed(request, &MediaRequest::failed);
    ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1; }, 5000));
    // The receiver's refusal reaches the request as the error string "LOAD_FAILED".
    EXPECT_EQ(failed[0][0].toString(), "LOAD_FAILED");
    EXPECT_TRUE(manager.hasConnectedSession());
}

// A receiver fetches every address it is sent: the client holds a load's content and its tracks
// to the rule for addresses from the service, sends nothing else, and fails the load through its
// delegate, who is set after the call returns.
TEST_F(CastSessionTest, ALoadNamingAnAddressOfAnotherSchemeFailsWithoutSendingAnything)
{
    // Counts completions and collects failure messages, so a load that wrongly completes is caught
    // too.
    struct Recording : RequestDelegate {
        QStringList failures;
        int completions = 0;
        void requestDidComplete(MediaRequest *) override { ++completions; }
        void requestDidFail(MediaRequest *, const QString &error) override { failures << error; }
    };
    const QString hostile[] = {"file:///etc/hostname", "fdclose://4294967299", "fd://0", "edl:///etc/hostname,0,2",
                               "data:video/mp4;base64,AAAA", "qrc:/video.mp4", "smb://server/share/video.mp4",
                               "av://lavfi/testsrc", "http:///no-host.mp4"};
    RemoteMediaClient *client = connect()->remoteMediaClient();
    ASSERT_NE(client, nullptr);
    // Each address is tried once as the content URL and once as the track's content identifier.
    // The other field keeps a valid address, so only the tested one can cause the refusal.
    for (const bool asTrack : {false, true})
    for (const QString &address : hostile) {
        SCOPED_TRACE((asTrack ? "track " : "content ") + address.toStdString());
        MediaQueueItem item = filmItem(asTrack ? std::optional<QString>(address)
                                               : std::optional<QString>("http://192.0.2.1:8765/media/subtitles/t1.vtt"));
        if (!asTrack)
            item.mediaInformation.contentURL = QUrl(address);
        Recording delegate;
        MediaRequest *request = client->queueLoadItems({item});
        ASSERT_NE(request, nullptr);
        // The delegate is set after queueLoadItems returns. It can only hear the failure because
        // the failure is reported later, not during the call.
        request->setDelegate(&delegate);
        QSignalSpy failed(request, &MediaRequest::failed);
        // Either outcome ends the wait, so a completion fails the assertions below instead of
        // timing out.
        ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1 || delegate.completions > 0; }, 5000));
        ASSERT_EQ(delegate.failures.size(), 1);
        EXPECT_TRUE(delegate.failures[0].startsWith("Refused the address")) << delegate.failures[0].toStdString();
        EXPECT_EQ(failed[0][0].toString(), delegate.failures[0]);
        EXPECT_EQ(delegate.completions, 0);
    }
    // The channel keeps its order: once a good load is answered, nothing refused can still come.
    QSignalSpy completed(client->queueLoadItems({filmItem(std::nullopt)}), &MediaRequest::completed);
    ASSERT_TRUE(test::waitUntil([&] { return completed.count() == 1; }, 5000));
    const QList<QJsonObject> loads = receiver.payloads(ns::kMedia, "QUEUE_LOAD");
    ASSERT_EQ(loads.size(), 1) << "only the good load reached the receiver";
    EXPECT_EQ(loads[0]["items"].toArray()[0].toObject()["media"].toObject()["contentId"].toString(),
              "http://192.0.2.1:8765/media/video/t1-720p.mp4");
    EXPECT_TRUE(manager.hasConnectedSession());
}

TEST_F(CastSessionTest, RefusedLaunchFailsToStart)
{
    receiver.refuseLaunch = true;
    manager.startSession({"test", "Test", "127.0.0.1", receiver.port()});
    ASSERT_TRUE(test::waitUntil([&] { return listener.events.contains("didFail"); }, 5000));
    // A failed start leaves the manager free for another session.
    EXPECT_FALSE(manager.isBusy());
    EXPECT_FALSE(listener.events.contains("didStart"));
}

TEST_F(CastSessionTest, LostReceiverEndsTheSessionOnceAndFailsPendingRequests)
{
    struct Case { const char *name; std::function<void(TestCastReceiver &)> lose; };
    const Case cases[] = {
        {"dropped connection", [](TestCastReceiver &r) { r.dropConnections(); }},
        {"silent receiver", [](TestCastReceiver &r) { r.silent = true; }},
        {"application stopped on the receiver", [](TestCastReceiver &r) { r.stopApplicationRemotely(); }},
    };
    // The same fixture runs all three cases. silent is reset and events cleared because an earlier
    // case left them set.
    for (const Case &c : cases) {
        receiver.silent = false;
        listener.events.clear();
        RemoteMediaClient *client = connect()->remoteMediaClient();
        ASSERT_NE(client, nullptr) << c.name;
        c.lose(receiver);
        // Only the silent receiver leaves a request unanswered, so only that case checks that a
        // pending status request fails when the session ends.
        MediaRequest *pending = receiver.silent ? client->requestStatus() : nullptr;
        std::optional<QSignalSpy> failed;
        if (pending)
            failed.emplace(pending, &MediaRequest::failed);
        ASSERT_TRUE(test::waitUntil([&] { return listener.events.contains("didEnd"); }, 5000)) << c.name;
        // Each loss ends the session exactly once: one willEnd and one didEnd after the start.
        EXPECT_EQ(listener.events, QStringList({"willStart", "didStart", "willEnd", "didEnd"})) << c.name;
        EXPECT_FALSE(manager.hasConnectedSession()) << c.name;
        if (failed) {
            EXPECT_EQ(failed->count(), 1) << c.name;
        }
    }
}

TEST_F(CastSessionTest, EndingStopsTheApplicationAndClosesTheChannels)
{
    connect();
    // True while a session exists. The STOP carries its session id, and the receiver's running
    // application is cleared.
    EXPECT_TRUE(manager.endSessionAndStopCasting(true));
    ASSERT_TRUE(test::waitUntil([&] { return receiver.runningAppID().isEmpty(); }, 5000));
    EXPECT_EQ(receiver.payloads(ns::kReceiver, "STOP")[0].value("sessionId").toString(), "test-session-1");
    EXPECT_EQ(listener.events, QStringList({"willStart", "didStart", "willEnd", "didEnd"}));
    // With the session gone there is nothing to end, so the second call returns false.
    EXPECT_FALSE(manager.endSessionAndStopCasting(true));
}

TEST_F(CastSessionTest, ListenerIsAddedOnce)
{
    // The fixture has added the listener already. Two more adds still produce one didStart, so
    // duplicates are ignored.
    manager.addListener(&listener);
    manager.addListener(&listener);
    connect();
    EXPECT_EQ(listener.events.count("didStart"), 1);
}

TEST_F(CastSessionTest, ADelegateOrListenerThatGoesIsNeverCalledAgain)
{
    // Counts every callback it receives; the test passes only if none arrives after it is
    // destroyed.
    struct Counting : RequestDelegate, RemoteMediaClientListener, SessionManagerListener {
        explicit Counting(int *calls) : calls(calls) {}
        int *calls;
        void requestDidFail(MediaRequest *, const QString &) override { ++*calls; }
        void remoteMediaClientDidUpdateMediaStatus(RemoteMediaClient *, const MediaStatus &) override { ++*calls; }
        void sessionManagerWillEndSession(SessionManager *, CastSession *) override { ++*calls; }
        void sessionManagerDidEndSession(SessionManager *, CastSession *, const QString &) override { ++*calls; }
    };
    int calls = 0;
    // Held loads stay unanswered, so the request is still pending when the session ends.
    receiver.holdLoads = true;
    RemoteMediaClient *client = connect()->remoteMediaClient();
    // QPointer makes the checks below fail cleanly if the request is deleted.
    QPointer<MediaRequest> load = client->queueLoadItems({filmItem(std::nullopt)});
    ASSERT_NE(load, nullptr);
    auto gone = std::make_unique<Counting>(&calls);
    load->setDelegate(gone.get());
    client->addListener(gone.get());
    manager.addListener(gone.get());
    // These pointers are kept only to compare identities in hasListener after the object is gone;
    // they are never dereferenced.
    RemoteMediaClientListener *asClientListener = gone.get();
    SessionManagerListener *asManagerListener = gone.get();
    gone.reset();
    // Destroying the object cleared the request's delegate and removed it from both listener
    // lists.
    EXPECT_EQ(load->delegate(), nullptr);
    EXPECT_FALSE(client->hasListener(asClientListener));
    EXPECT_FALSE(manager.hasListener(asManagerListener));
    ASSERT_TRUE(test::waitUntil([&] { return !receiver.payloads(ns::kMedia, "QUEUE_LOAD").isEmpty(); }, 5000));

    // The session ends with the load unanswered: the request fails, and nobody gone hears of it.
    QSignalSpy failed(load.data(), &MediaRequest::failed);
    // A status request and a drain give the client a chance to notify its listeners before the
    // session ends.
    client->requestStatus(); // a status reply reaches the client's listeners
    test::drainEvents();
    EXPECT_TRUE(manager.endSessionAndStopCasting(true));
    // The load fails once when the session ends, yet no callback reaches the destroyed object.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(calls, 0);

    // The other way round: a manager that goes first is not reached by its listener going later.
    Counting stays(&calls);
    {
        SessionManager other{kAppID};
        other.addListener(&stays);
    }
}

// ---- set-up time limits --------------------------------------------------------------------

/// A loopback port whose listen queue is full: a connection attempt waits without an answer.
class FullListenQueue {
public:
    // The backlog is set to zero and accepting is paused. The fillers then occupy the listen
    // queue, and a further connection attempt gets no answer.
    bool fill()
    {
        m_server.setListenBacklogSize(0);
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return false;
        m_server.pauseAccepting();
        for (int i = 0; i < 4; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
            m_fillers.push_back(std::move(socket));
        }
        // With accepting paused, a filler reaches ConnectedState only by being queued unaccepted;
        // the first one doing so shows the queue is in use.
        return test::waitUntil([&] {
            return m_fillers.front()->state() == QAbstractSocket::ConnectedState;
        }, 5000);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
};

TEST_F(CastSessionTest, AReceiverThatStopsAnsweringDuringSetUpFailsTheSessionAtItsLimit)
{
    struct Case {
        const char *name;
        CastSession::State waitsIn;
        int limitMs;
    };
    const Case cases[] = {
        {"connection never accepted", CastSession::State::Connecting, timings.connectLimitMs},
        {"accepted, never a word of TLS", CastSession::State::Securing, timings.handshakeLimitMs},
        {"secure, launch never answered", CastSession::State::Launching, timings.launchLimitMs},
    };
    // Each case makes one set-up step hang and checks that the session fails exactly at that
    // step's limit, on a clock advanced by hand.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManualScheduler clock;
        FullListenQueue full;
        // The receiver's port is used unless the case swaps in the full queue's port, which makes
        // connecting hang.
        quint16 port = receiver.port();
        receiver.stallHandshakes(c.waitsIn == CastSession::State::Securing);
        receiver.ignoreLaunch = c.waitsIn == CastSession::State::Launching;
        if (c.waitsIn == CastSession::State::Connecting) {
            ASSERT_TRUE(full.fill());
            port = full.port();
        }
        listener.events.clear();
        manager.startSession({"test", "Test", "127.0.0.1", port});
        // For Launching the wait also needs the LAUNCH to have arrived, so the limit counts from a
        // launch actually sent.
        ASSERT_TRUE(test::waitUntil([&] {
            CastSession *session = manager.activeSession();
            return session && session->state() == c.waitsIn
                && (c.waitsIn != CastSession::State::Launching || !receiver.payloads(ns::kReceiver, "LAUNCH").isEmpty());
        }, 5000));
        // Advances to 100 ms short of the limit: with limitMs 2000 that is 1.9 s. The drain lets
        // any premature timeout fire before the checks.
        clock.advance(c.limitMs / 1000.0 - 0.1);
        test::drainEvents();
        ASSERT_TRUE(manager.isBusy()) << "not before the limit";
        EXPECT_EQ(manager.activeSession()->state(), c.waitsIn) << "still waiting on that step";
        EXPECT_FALSE(listener.events.contains("didFail"));
        // The last 0.1 s reaches the limit, and the failure is reported synchronously within
        // advance().
        clock.advance(0.1);
        EXPECT_EQ(listener.events, QStringList({"willStart", "didFail"}));
        EXPECT_FALSE(manager.isBusy());
        // Confirms the manager stays idle as real events run, before the next case starts a
        // session.
        ASSERT_TRUE(test::waitUntil([&] { return !manager.isBusy(); }, 1000));
    }
    receiver.stallHandshakes(false);
    receiver.ignoreLaunch = false;
}

// A receiver that answers heartbeats but holds a load: the load fails at the answer limit, the
// session goes on, and the answer that comes late changes nothing.
TEST_F(CastSessionTest, ALoadTheReceiverHoldsFailsAtTheAnswerLimit)
{
    ManualScheduler clock;
    receiver.holdLoads = true;
    RemoteMediaClient *client = connect()->remoteMediaClient();
    ASSERT_NE(client, nullptr);
    MediaRequest *load = client->queueLoadItems({filmItem(std::nullopt)});
    ASSERT_NE(load, nullptr);
    QSignalSpy failed(load, &MediaRequest::failed);
    QSignalSpy completed(load, &MediaRequest::completed);
    // The clock advances only once the receiver holds the load, so the answer limit counts from a
    // sent request.
    ASSERT_TRUE(test::waitUntil([&] { return receiver.heldLoadCount() == 1; }, 5000));

    clock.advance(timings.answerLimitMs / 1000.0 - 0.1);
    test::drainEvents();
    EXPECT_EQ(failed.count(), 0) << "not before the limit";
    clock.advance(0.1);
    ASSERT_EQ(failed.count(), 1);
    // The timeout leaves the session connected and fails only the request.
    EXPECT_EQ(failed[0][0].toString(), "the receiver did not answer in time");
    EXPECT_TRUE(manager.hasConnectedSession());

    // Releasing the held load updates the client's media status to PLAYING. The already-failed
    // request neither completes nor fails a second time.
    receiver.answerHeldLoad(0);
    ASSERT_TRUE(test::waitUntil([&] { return client->mediaStatus().playerState == "PLAYING"; }, 5000));
    EXPECT_EQ(completed.count(), 0) << "a failed request stays failed";
    EXPECT_EQ(failed.count(), 1);
}

TEST(CastContextTest, ReceiverApplicationComesFromTheConfigurationWhenWellFormed)
{
    // With the variable unset, the fallback id is used.
    qunsetenv(kReceiverAppIDVariable);
    EXPECT_EQ(configuredReceiverAppID(), "CC1AD845");
    qputenv(kReceiverAppIDVariable, "0A1B2C3D");
    EXPECT_EQ(configuredReceiverAppID(), "0A1B2C3D");
    // A value that is not well formed, such as one with non-hex characters, is ignored in favour
    // of the fallback.
    qputenv(kReceiverAppIDVariable, "not-hex!");
    EXPECT_EQ(configuredReceiverAppID(), "CC1AD845");
    qunsetenv(kReceiverAppIDVariable);
}

} // namespace
} // namespace lumo::cast
