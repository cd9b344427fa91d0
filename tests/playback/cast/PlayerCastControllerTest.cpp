#include "playback/cast/CastDeviceChooser.h"
#include "playback/cast/ExpandedControlsView.h"
#include "playback/cast/PlayerCastController.h"

#include "platform/queue/ManualScheduler.h"
#include "support/cast/TestCastReceiver.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

namespace lumo::playback {
namespace {

/// The player view's side, recording what the controller asks of it.
struct FakePlayerHost : PlayerCastHost {
    bool offline = false;
    CastMedia media{"http://127.0.0.1:8765/media/video/t7-720p.mp4", QString("http://127.0.0.1:8765/media/subtitles/t7.vtt"), "Night Train"};
    bool playing = true;
    double localPosition = 42;
    QStringList calls;
    PlayerCastController *controller = nullptr;

    bool isPlayingOffline() const override { return offline; }
    CastMedia castMedia() const override { return media; }
    void pauseLocalPlayer() override { playing = false; calls << "pause"; }
    void playLocalPlayer() override { playing = true; calls << "play"; }
    bool isLocalPlayerPlaying() const override { return playing; }
    void presentCastAlert(const QString &title, const QString &message, const QString &action) override
    {
        calls << QStringList{"alert", title, message, action}.join('|');
    }
    void presentExpandedControls() override { calls << "expanded"; }
    void sendCastButtonActions() override
    {
        calls << "castButton";
        controller->handleCastMovie();
    }
};

class PlayerCastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(receiver.listen());
        host.controller = &controller;
    }

    void startSession()
    {
        manager.startSession({"test", "Test", "127.0.0.1", receiver.port()});
        ASSERT_TRUE(test::waitUntil([&] { return manager.hasConnectedSession(); }, 5000));
    }

    QList<QJsonObject> loads() const { return receiver.payloads(cast::ns::kMedia, "QUEUE_LOAD"); }

    ManualScheduler clock;
    test::TestCastReceiver receiver;
    cast::SessionManager manager{"CC1AD845"};
    FakePlayerHost host;
    PlayerCastController controller{&manager, &host};
};

TEST_F(PlayerCastTest, TapWithoutSessionListensAndLoadsOneSecondAfterTheSessionStarts)
{
    controller.handleCastMovie();
    controller.handleCastMovie(); // a second tap must not register twice
    EXPECT_TRUE(controller.isListening());
    EXPECT_TRUE(host.calls.isEmpty()) << "no session yet: local playback goes on";

    startSession();
    clock.advance(0.9);
    EXPECT_TRUE(host.calls.isEmpty());
    clock.advance(0.1);
    EXPECT_EQ(host.calls, QStringList({"castButton", "pause", "expanded"}));
    ASSERT_TRUE(test::waitUntil([&] { return loads().size() == 1; }, 5000));
    test::drainEvents();
    EXPECT_EQ(loads().size(), 1) << "one load per session start";
    const QJsonObject media = loads()[0]["items"].toArray()[0].toObject()["media"].toObject();
    EXPECT_EQ(media["contentId"].toString(), host.media.url);
    EXPECT_EQ(media["tracks"].toArray()[0].toObject()["trackContentId"].toString(), *host.media.webvtt);
    EXPECT_EQ(media["metadata"].toObject()["subtitle"].toString(), "Night Train");
}

TEST_F(PlayerCastTest, EndingTheSessionResumesLocalPlaybackAndStopsListening)
{
    controller.handleCastMovie();
    startSession();
    clock.advance(1.0);
    ASSERT_FALSE(host.playing);
    manager.endSessionAndStopCasting(true);
    ASSERT_TRUE(test::waitUntil([&] { return host.playing; }, 5000));
    EXPECT_EQ(host.calls.last(), "play");
    EXPECT_FALSE(controller.isListening());
}

TEST_F(PlayerCastTest, OfflinePlaybackIsNeverSentToTheReceiver)
{
    host.offline = true;
    host.media.url = "file:///root/.local/share/lumo-dorudu/downloads/1b2c.mp4";
    controller.handleCastMovie();
    startSession();
    const QString alert = "alert|Error|Chromecast dosen't support casting content saved in your device|DISMISS";
    EXPECT_EQ(host.calls, QStringList({alert, "play"}));
    EXPECT_FALSE(controller.isListening());
    clock.advance(2);

    // A tap while a session already runs gets the same answer instead of a load of a local path.
    host.calls.clear();
    controller.handleCastMovie();
    EXPECT_EQ(host.calls, QStringList({alert}));
    test::drainEvents();
    EXPECT_TRUE(loads().isEmpty());
    EXPECT_TRUE(host.playing);
}

TEST_F(PlayerCastTest, AddressThatDoesNotParseDoesNothing)
{
    for (const QString &url : {QString(), QString("http://[bad")}) {
        host.media.url = url;
        controller.handleCastMovie();
        EXPECT_FALSE(controller.isListening()) << url.toStdString();
    }
}

TEST_F(PlayerCastTest, RefusedLoadTellsTheViewerEndsTheSessionAndPutsLocalPlaybackBack)
{
    for (const bool playingBefore : {true, false}) {
        SCOPED_TRACE(playingBefore ? "playing before" : "paused before");
        receiver.refuseLoad = true;
        host.playing = playingBefore;
        host.calls.clear();
        controller.handleCastMovie();
        startSession();
        clock.advance(1.0);
        ASSERT_TRUE(test::waitUntil([&] { return host.calls.size() >= 3 && !manager.isBusy(); }, 5000))
            << host.calls.join(", ").toStdString();
        EXPECT_EQ(host.calls.mid(0, 3), QStringList({"castButton", "pause", "expanded"}));
        EXPECT_TRUE(host.calls.contains("alert|Casting failed|Could not cast to Test.|DISMISS"));
        test::drainEvents();
        EXPECT_EQ(host.playing, playingBefore) << "local playback as it was before the load";
        EXPECT_FALSE(controller.isListening());
        EXPECT_TRUE(test::waitUntil([&] { return receiver.runningAppID().isEmpty(); }, 5000));
    }
}

// A receiver fetches what it is sent: a video or subtitle address of another scheme is never
// loaded; the viewer gets the cast failure alert, the session ends and local playback goes on.
TEST_F(PlayerCastTest, AnAddressOfAnotherSchemeIsNeverLoadedOnTheReceiver)
{
    const QString hostile[] = {"fdclose://4294967299", "fd://0", "file:///etc/hostname", "data:video/mp4;base64,AAAA",
                               "qrc:/video.mp4", "smb://server/share/video.mp4", "edl:///etc/hostname,0,2",
                               "av://lavfi/testsrc"};
    const CastMedia good = host.media;
    for (const bool asSubtitle : {false, true})
    for (const QString &address : hostile) {
        SCOPED_TRACE((asSubtitle ? "subtitle " : "video ") + address.toStdString());
        host.media = good;
        (asSubtitle ? *host.media.webvtt : host.media.url) = address;
        host.playing = true;
        host.calls.clear();
        controller.handleCastMovie();
        startSession();
        clock.advance(1.0);
        ASSERT_TRUE(test::waitUntil([&] { return !manager.hasConnectedSession() && !manager.isBusy(); }, 5000))
            << host.calls.join(", ").toStdString();
        EXPECT_TRUE(host.calls.contains("alert|Casting failed|Could not cast to Test.|DISMISS"))
            << host.calls.join(", ").toStdString();
        EXPECT_FALSE(host.calls.contains("pause"));
        EXPECT_TRUE(host.playing) << "local playback goes on";
        EXPECT_FALSE(controller.isListening());
        test::drainEvents();
        EXPECT_TRUE(loads().isEmpty());
    }
}

TEST_F(PlayerCastTest, AReceiverThatCannotStartTheSessionIsNamedInTheAlert)
{
    receiver.refuseLaunch = true;
    controller.handleCastMovie();
    manager.startSession({"test", "Test", "127.0.0.1", receiver.port()});
    ASSERT_TRUE(test::waitUntil([&] { return !host.calls.isEmpty(); }, 5000));
    EXPECT_EQ(host.calls, QStringList({"alert|Casting failed|Could not cast to Test.|DISMISS"}));
    EXPECT_TRUE(host.playing) << "nothing was paused";
}

TEST_F(PlayerCastTest, ChooserAndExpandedControlsDriveTheReceiver)
{
    qputenv(cast::kReceiversVariable, QStringLiteral("Living Room@127.0.0.1:%1").arg(receiver.port()).toUtf8());
    QWidget player;
    player.resize(844, 390);
    cast::CastDiscovery discovery(QDBusConnection(QStringLiteral("no-bus")));
    CastDeviceChooser chooser(&manager, &discovery, &player);
    player.show();
    chooser.open();
    ASSERT_TRUE(test::waitUntil([&] { return discovery.state() == cast::CastDiscovery::State::Finished; }, 2000));
    auto *row = chooser.findChild<QPushButton *>("castDevice_0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "Living Room");
    controller.handleCastMovie();
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return manager.hasConnectedSession(); }, 5000));
    EXPECT_FALSE(chooser.isVisible());
    clock.advance(1.0);
    ASSERT_TRUE(test::waitUntil([&] { return loads().size() == 1; }, 5000));

    ExpandedControlsView controls(&manager, "Night Train", &player);
    controls.open();
    cast::RemoteMediaClient *client = manager.currentSession()->remoteMediaClient();
    ASSERT_TRUE(test::waitUntil([&] { return client->mediaStatus().playerState == "PLAYING"; }, 5000));
    QTest::mouseClick(controls.findChild<QPushButton *>("castControlsPlayPause"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return receiver.playerState() == "PAUSED"; }, 5000));

    auto *seek = controls.findChild<QSlider *>("castControlsSeek");
    emit seek->sliderPressed();
    seek->setValue(300);
    emit seek->sliderReleased();
    ASSERT_TRUE(test::waitUntil([&] { return receiver.position() == 300; }, 5000));
    ASSERT_TRUE(test::waitUntil([&] { return controls.findChild<QLabel *>("castControlsPosition")->text() == "5:00"; }, 5000));

    QTest::mouseClick(controls.findChild<QPushButton *>("castControlsStop"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return host.playing && !manager.isBusy(); }, 5000));
    EXPECT_FALSE(controls.isVisible());
    EXPECT_TRUE(test::waitUntil([&] { return receiver.runningAppID().isEmpty(); }, 5000));
    qunsetenv(cast::kReceiversVariable);
}

TEST(ExpandedControlsTime, Texts)
{
    EXPECT_EQ(ExpandedControlsView::timeText(0), "0:00");
    EXPECT_EQ(ExpandedControlsView::timeText(247.9), "4:07");
    EXPECT_EQ(ExpandedControlsView::timeText(3909), "1:05:09");
    EXPECT_EQ(ExpandedControlsView::timeText(std::nan("")), "0:00");
    EXPECT_EQ(ExpandedControlsView::timeText(-5), "0:00");
}

} // namespace
} // namespace lumo::playback
