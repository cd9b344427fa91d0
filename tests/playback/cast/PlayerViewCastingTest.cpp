// Casting from a real player screen playing the local content service's media: the receiver gets
// the playing quality, the local player pauses, and it plays on from its own position when the
// session ends.
#include "playback/cast/CastDeviceChooser.h"
#include "playback/cast/ExpandedControlsView.h"
#include "playback/cast/PlayerViewCasting.h"
#include "playback/model/StoreMovieDetails.h"
#include "playback/player/CustomControlView.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/support/PlaybackSandbox.h"

#include "core/network/NetworkEngine.h"
#include "core/user/LanguageManager.h"
#include "platform/cast/CastContext.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "support/ClosedPort.h"
#include "support/cast/TestCastReceiver.h"
#include "support/ui/Alerts.h"
#include "support/Wait.h"
#include "support/ui/ScreenTester.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "support/Prerequisite.h"

#include "playback/player/SettingsView.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

class PlayerViewCastingTest : public test::PlaybackSandbox {
protected:
    void SetUp() override
    {
        PlaybackSandbox::SetUp();
        LUMO_REQUIRE_PREREQUISITE(hasMedia(), test::kSampleMediaMissing);
        ASSERT_TRUE(receiver.listen());
        qputenv(cast::kReceiversVariable, QStringLiteral("Living Room@127.0.0.1:%1").arg(receiver.port()).toUtf8());
        cast::CastContext::reset();
        cast::CastContext::setSharedInstanceWithOptions({cast::DiscoveryCriteria{QStringLiteral("CC1AD845")}});
    }
    void TearDown() override
    {
        screen.reset();
        if (Localization::shared().currentLanguageCode() != QLatin1String("en"))
            useLanguage(QStringLiteral("en"));
        cast::CastContext::reset();
        qunsetenv(cast::kReceiversVariable);
        PlaybackSandbox::TearDown();
    }

    /// Opens the film from its start. A position the case before kept would open it there: the
    /// player reads that position before the film plays, and the screen then starts the short
    /// sample over from 0, so waits on the position would pass early and end behind it.
    VideoPlayerViewController *openFilm(qint64 id)
    {
        objects.store().removeAll<StoreMovieDetails>();
        std::optional<Result<Movie>> reply;
        NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{id}, [&](Result<Movie> r) { reply = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        MovieViewModel title;
        title.movie = reply && *reply ? reply->value() : Movie{};
        screen = std::make_unique<VideoPlayerViewController>(PlayerListViewModel::film(title), std::nullopt);
        screen->view()->resize(844, 390);
        screen->view()->show();
        tester.setRoot(screen->view());
        return screen.get();
    }
    MediaPlayer *player() const { return screen->playerView() ? screen->playerView()->player() : nullptr; }

    static void useLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyLanguageDirection(code);
        LanguageManager::shared().languageType = languageTypeForCode(code);
    }
    /// Receivers named `entry` from now on ("Name@host:port").
    static void useReceivers(const QString &entry)
    {
        cast::CastContext::reset();
        qputenv(cast::kReceiversVariable, entry.toUtf8());
        cast::CastContext::setSharedInstanceWithOptions({cast::DiscoveryCriteria{QStringLiteral("CC1AD845")}});
    }
    /// The viewer taps cast and picks the first receiver of the chooser.
    void castToFirstReceiver()
    {
        screen->playerView()->customControlView()->castButton->click();
        auto *chooser = screen->playerView()->findChild<playback::CastDeviceChooser *>();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            auto *row = chooser->findChild<QPushButton *>(QStringLiteral("castDevice_0"));
            return row && row->isVisible();
        }, 5000));
        ASSERT_TRUE(tester.tap(QStringLiteral("castDevice_0")));
    }

    static cast::SessionManager *sessions() { return cast::CastContext::sharedInstance()->sessionManager(); }
    /// Casts what plays and waits until the receiver holds the load without answering it.
    void castWithTheLoadHeld()
    {
        receiver.holdLoads = true;
        const qsizetype loads = receiver.payloads(cast::ns::kMedia, QStringLiteral("QUEUE_LOAD")).size();
        ASSERT_NO_FATAL_FAILURE(castToFirstReceiver());
        ASSERT_TRUE(waitUntil([&] { return sessions()->hasConnectedSession(); }, 5000));
        tester.advance(1.0);
        ASSERT_TRUE(waitUntil([&] { return receiver.payloads(cast::ns::kMedia, QStringLiteral("QUEUE_LOAD")).size() > loads; }, 5000));
    }
    /// Waits until the session being set up has reached `state` (for Launching: the receiver has
    /// the launch, so its limit runs).
    bool waitForSetUpState(cast::CastSession::State state)
    {
        return waitUntil([&] {
            cast::CastSession *session = sessions()->activeSession();
            return session && session->state() == state
                && (state != cast::CastSession::State::Launching
                    || !receiver.payloads(cast::ns::kReceiver, QStringLiteral("LAUNCH")).isEmpty());
        }, 5000);
    }
    /// With the first load held: the viewer closes the expanded controls and taps cast again, so
    /// that a second load goes to the receiver (held too while holdLoads is set).
    void castAgainWhileTheLoadIsHeld()
    {
        const int held = receiver.heldLoadCount();
        ASSERT_TRUE(tester.tap(QStringLiteral("castControlsClose")));
        screen->playerView()->customControlView()->castButton->click();
        ASSERT_TRUE(waitUntil([&] { return receiver.heldLoadCount() == held + 1; }, 5000));
    }
    /// The request of the receiver's load `index` in the current session.
    cast::MediaRequest *loadRequest(int index) const
    {
        cast::CastSession *session = sessions()->currentSession();
        const QList<QJsonObject> loads = receiver.payloads(cast::ns::kMedia, QStringLiteral("QUEUE_LOAD"));
        if (!session || !session->remoteMediaClient() || index >= loads.size())
            return nullptr;
        const int id = loads[index].value(QStringLiteral("requestId")).toInt();
        for (auto *request : session->remoteMediaClient()->findChildren<cast::MediaRequest *>()) {
            if (request->requestID() == id)
                return request;
        }
        return nullptr;
    }
    bool playsLocally()
    {
        const double at = player() ? player()->position() : 0;
        return waitUntil([&] { return player() && !player()->isPaused() && player()->position() > at + 0.3; }, 5000);
    }

    test::TestCastReceiver receiver;
    std::unique_ptr<VideoPlayerViewController> screen;
    test::ScreenTester tester;
};

TEST_F(PlayerViewCastingTest, CastingPausesTheLocalPlayerAndEndingItPlaysOnFromTheLocalPosition)
{
    openFilm(2);
    ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 1.0; }, 15000));

    // The overlay may have faded out; a viewer's first touch brings it back, the second taps cast.
    ASSERT_NO_FATAL_FAILURE(castToFirstReceiver());
    cast::SessionManager *sessions = cast::CastContext::sharedInstance()->sessionManager();
    ASSERT_TRUE(waitUntil([&] { return sessions->hasConnectedSession(); }, 5000))
        << "connections " << receiver.connectionCount();

    // One second after the session starts the playing quality goes to the receiver.
    auto *casting = screen->playerView()->findChild<playback::PlayerViewCasting *>();
    ASSERT_NE(casting, nullptr);
    EXPECT_TRUE(casting->controller().isListening());
    tester.advance(1.0); // the screen tester's clock drives the application's delays
    ASSERT_TRUE(waitUntil([&] { return !receiver.payloads(cast::ns::kMedia, QStringLiteral("QUEUE_LOAD")).isEmpty(); }, 5000));
    const QJsonObject media = receiver.payloads(cast::ns::kMedia, QStringLiteral("QUEUE_LOAD"))[0]["items"]
                                  .toArray()[0].toObject()["media"].toObject();
    const PlayerViewModel &playing = screen->playerView()->playerViewModel();
    EXPECT_EQ(media["contentId"].toString(), playing.quality.url.value_or(QString()));
    EXPECT_EQ(media["metadata"].toObject()["title"].toString(), playing.movieTitle);
    ASSERT_TRUE(waitUntil([&] { return player()->isPaused(); }, 5000));
    const double paused = player()->position();
    auto *controls = screen->playerView()->findChild<playback::ExpandedControlsView *>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->isVisible());

    // Stop casting from the expanded controls: the receiver stops, the local player plays on.
    ASSERT_TRUE(tester.tap(QStringLiteral("castControlsStop")));
    ASSERT_TRUE(waitUntil([&] { return !player()->isPaused(); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return receiver.runningAppID().isEmpty(); }, 5000));
    EXPECT_GE(player()->position(), paused - 0.5);
    EXPECT_LT(player()->position(), paused + 3.0) << "local playback resumes where it stood, not elsewhere";
}

TEST_F(PlayerViewCastingTest, CastingThatFailsTellsTheViewerAndLocalPlaybackGoesOn)
{
    enum class Failure { unreachable, launchRefused, loadRefused };
    const struct {
        const char *name;
        Failure failure;
    } cases[] = {
        {"unreachable receiver", Failure::unreachable},
        {"launch refused", Failure::launchRefused},
        {"load refused", Failure::loadRefused},
    };
    const struct {
        const char *code;
        QString title, message;
    } languages[] = {
        {"en", QStringLiteral("Casting failed"), QStringLiteral("Could not cast to Living Room.")},
        {"ar", QStringLiteral("تعذّر الإرسال"), QStringLiteral("تعذّر الإرسال إلى Living Room.")},
        {"ku", QStringLiteral("ناردن سەرکەوتوو نەبوو"), QStringLiteral("نەتوانرا بۆ Living Room بنێردرێت.")},
    };
    const QString closedPort = QUrl(test::closedLocalUrl()).authority();
    for (const auto &language : languages)
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(language.code) + " " + c.name);
        useLanguage(QString::fromLatin1(language.code));
        screen.reset();
        receiver.refuseLaunch = c.failure == Failure::launchRefused;
        receiver.refuseLoad = c.failure == Failure::loadRefused;
        useReceivers(c.failure == Failure::unreachable ? QStringLiteral("Living Room@%1").arg(closedPort)
                                                       : QStringLiteral("Living Room@127.0.0.1:%1").arg(receiver.port()));
        openFilm(2);
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        castToFirstReceiver();
        if (c.failure == Failure::loadRefused) {
            cast::SessionManager *sessions = cast::CastContext::sharedInstance()->sessionManager();
            ASSERT_TRUE(waitUntil([&] { return sessions->hasConnectedSession(); }, 5000));
            tester.advance(1.0);
        }
        ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(screen->view()).isEmpty(); }, 10000))
            << "the viewer is told";
        ui::Alert *alert = test::presentedAlerts(screen->view()).first();
        EXPECT_EQ(alert->title(), language.title);
        EXPECT_EQ(alert->message(), language.message);
        if (c.failure == Failure::loadRefused && QLatin1String(language.code) == QLatin1String("ar"))
            tester.screenshot(QStringLiteral("cast-failed-ar"));
        // Local playback is as it was: playing on.
        const double at = player()->position();
        ASSERT_TRUE(waitUntil([&] { return !player()->isPaused() && player()->position() > at + 0.3; }, 5000))
            << "local playback goes on";
        test::tapAlertButton(tester, alert, 0);
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty());
        // No session is left behind that the receiver would go on showing.
        EXPECT_TRUE(waitUntil([&] { return !cast::CastContext::sharedInstance()->sessionManager()->isBusy(); }, 5000));
        auto *controls = screen->playerView()->findChild<playback::ExpandedControlsView *>();
        EXPECT_TRUE(!controls || !controls->isVisible());
    }
}

TEST_F(PlayerViewCastingTest, LeavingThePlayerWhileTheReceiverHoldsTheLoadThenStoppingCallsNothingGone)
{
    enum class Leave { close, next, quality };
    const struct {
        const char *name;
        Leave leave;
    } cases[] = {
        {"close", Leave::close},
        {"next episode", Leave::next},
        {"another quality", Leave::quality},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        receiver.holdLoads = false;
        if (c.leave == Leave::next) {
            std::optional<Result<Movie>> reply;
            NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{61}, [&](Result<Movie> r) { reply = std::move(r); });
            ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
            ASSERT_TRUE(*reply);
            const Movie series = reply->value();
            ASSERT_TRUE(series.seasons && !series.seasons->empty());
            screen = std::make_unique<VideoPlayerViewController>(
                PlayerListViewModel::episode(series, series.seasons->front(), 0), std::nullopt);
            screen->view()->resize(844, 390);
            screen->view()->show();
            tester.setRoot(screen->view());
        } else {
            openFilm(3);
        }
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        ASSERT_NO_FATAL_FAILURE(castWithTheLoadHeld());
        const QPointer<PlayerView> casting = screen->playerView();
        ASSERT_TRUE(tester.tap(QStringLiteral("castControlsClose")));
        switch (c.leave) {
        case Leave::close: ASSERT_TRUE(tester.tap(QStringLiteral("closeButton"))); break;
        case Leave::next: ASSERT_TRUE(tester.tap(QStringLiteral("nextButton"))); break;
        case Leave::quality:
            ASSERT_TRUE(tester.tap(QStringLiteral("settingsButton")));
            screen->settingsView()->radioGroup()->button(2)->click();
            break;
        }
        ASSERT_TRUE(waitUntil([&] { return !casting; }, 5000)) << "the casting player view is gone";

        // Stopping fails the load the receiver still holds: its requester is gone and must not be
        // called (the sanitizer build catches any call into it).
        EXPECT_TRUE(sessions()->endSessionAndStopCasting(true));
        ASSERT_TRUE(waitUntil([&] { return !sessions()->isBusy() && receiver.runningAppID().isEmpty(); }, 5000));
        tester.advance(1.0);
        test::drainEvents();
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty());
        if (c.leave != Leave::close) {
            ASSERT_TRUE(waitUntil([&] { return screen->playerView() != nullptr; }, 15000));
            EXPECT_TRUE(playsLocally()) << "the new player view plays";
        }
    }
}

TEST_F(PlayerViewCastingTest, AReceiverThatNeverAnswersEndsInTheAlertAtItsLimitAndPlaybackGoesOn)
{
    const cast::CastTimings limits;
    const struct {
        const char *name;
        cast::CastSession::State waitsIn;
        int limitMs;
    } cases[] = {
        {"accepts the connection, never speaks TLS", cast::CastSession::State::Securing, limits.handshakeLimitMs},
        {"secure, never answers the launch", cast::CastSession::State::Launching, limits.launchLimitMs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        receiver.stallHandshakes(c.waitsIn == cast::CastSession::State::Securing);
        receiver.ignoreLaunch = c.waitsIn == cast::CastSession::State::Launching;
        openFilm(2);
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        ASSERT_NO_FATAL_FAILURE(castToFirstReceiver());
        ASSERT_TRUE(waitForSetUpState(c.waitsIn));

        tester.advance(c.limitMs / 1000.0 - 0.1);
        test::drainEvents();
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty()) << "not before the limit";
        tester.advance(0.1);
        ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(screen->view()).isEmpty(); }, 2000));
        ui::Alert *alert = test::presentedAlerts(screen->view()).first();
        EXPECT_EQ(alert->title(), QStringLiteral("Casting failed"));
        EXPECT_EQ(alert->message(), QStringLiteral("Could not cast to Living Room."));
        EXPECT_FALSE(sessions()->isBusy());
        EXPECT_TRUE(playsLocally()) << "local playback goes on";
        test::tapAlertButton(tester, alert, 0);
    }
    receiver.stallHandshakes(false);
    receiver.ignoreLaunch = false;
}

TEST_F(PlayerViewCastingTest, AReceiverThatHoldsTheLoadEndsInTheAlertAtItsLimitAndTheFilmPlaysOnWhereItStood)
{
    const cast::CastTimings limits;
    const struct {
        const char *name;
        bool castAgain;
    } cases[] = {
        {"one load", false},
        {"cast tapped again while the load is held", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        openFilm(2);
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        ASSERT_NO_FATAL_FAILURE(castWithTheLoadHeld());
        ASSERT_TRUE(waitUntil([&] { return player()->isPaused(); }, 5000));
        if (c.castAgain) {
            ASSERT_NO_FATAL_FAILURE(castAgainWhileTheLoadIsHeld());
        }
        const double stood = player()->position();
        auto *controls = screen->playerView()->findChild<playback::ExpandedControlsView *>();
        ASSERT_TRUE(controls && controls->isVisible());
        EXPECT_EQ(tester.find<QLabel>(QStringLiteral("castControlsDevice"))->text(), QStringLiteral("Casting to Living Room"));

        tester.advance(limits.answerLimitMs / 1000.0 - 0.1);
        test::drainEvents();
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty()) << "not before the limit";
        EXPECT_TRUE(player()->isPaused());
        tester.advance(0.1);
        ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(screen->view()).isEmpty(); }, 2000));
        test::drainEvents();
        ASSERT_EQ(test::presentedAlerts(screen->view()).size(), 1) << "told once";
        ui::Alert *alert = test::presentedAlerts(screen->view()).first();
        EXPECT_EQ(alert->title(), QStringLiteral("Casting failed"));
        EXPECT_EQ(alert->message(), QStringLiteral("Could not cast to Living Room."));
        EXPECT_TRUE(waitUntil([&] { return !sessions()->isBusy(); }, 5000));
        EXPECT_FALSE(controls->isVisible());
        ASSERT_TRUE(playsLocally()) << "the film plays on locally";
        EXPECT_GE(player()->position(), stood);
        EXPECT_LT(player()->position(), stood + 3.0) << "from where it stood";
        test::tapAlertButton(tester, alert, 0);
    }
    receiver.holdLoads = false;
}

// A receiver answers a load that a later one replaced, often with an error: casting the later
// one goes on, untold.
TEST_F(PlayerViewCastingTest, AnErrorForALoadThatALaterOneReplacedIsIgnored)
{
    const struct {
        const char *name;
        bool errorFirst;
    } cases[] = {
        {"the error before the later load is answered", true},
        {"the error after the later load is answered", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        openFilm(2);
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        const int first = receiver.heldLoadCount();
        ASSERT_NO_FATAL_FAILURE(castWithTheLoadHeld());
        ASSERT_NO_FATAL_FAILURE(castAgainWhileTheLoadIsHeld());
        const QPointer<cast::MediaRequest> replaced = loadRequest(first);
        const QPointer<cast::MediaRequest> later = loadRequest(first + 1);
        ASSERT_TRUE(replaced && later);

        if (c.errorFirst)
            receiver.answerHeldLoad(first, QStringLiteral("LOAD_CANCELLED"));
        receiver.answerHeldLoad(first + 1);
        if (!c.errorFirst)
            receiver.answerHeldLoad(first, QStringLiteral("LOAD_CANCELLED"));
        ASSERT_TRUE(waitUntil([&] { return (!replaced || replaced->isFinished()) && (!later || later->isFinished()); }, 5000));
        test::drainEvents();
        tester.advance(1.0);
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty()) << "nothing failed that the viewer waits on";
        EXPECT_TRUE(sessions()->hasConnectedSession()) << "casting goes on";
        EXPECT_EQ(receiver.playerState(), QStringLiteral("PLAYING"));
        EXPECT_TRUE(player()->isPaused()) << "the local player stays paused while casting";

        EXPECT_TRUE(sessions()->endSessionAndStopCasting(true));
        ASSERT_TRUE(waitUntil([&] { return !sessions()->isBusy(); }, 5000));
    }
    receiver.holdLoads = false;
}

TEST_F(PlayerViewCastingTest, StopCastingWhileConnectingOrWithTheLoadPendingEndsQuietly)
{
    enum class Pending { handshake, launch, load, replacedLoad };
    const struct {
        const char *name;
        Pending pending;
    } cases[] = {
        {"during the secure handshake", Pending::handshake},
        {"during the launch", Pending::launch},
        {"with the load pending", Pending::load},
        {"after a second cast tap, both loads pending", Pending::replacedLoad},
    };
    const cast::CastTimings limits;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        receiver.stallHandshakes(c.pending == Pending::handshake);
        receiver.ignoreLaunch = c.pending == Pending::launch;
        receiver.holdLoads = false;
        openFilm(2);
        ASSERT_TRUE(waitUntil([&] { return player() && player()->position() >= 0.5; }, 15000));
        if (c.pending == Pending::load || c.pending == Pending::replacedLoad) {
            ASSERT_NO_FATAL_FAILURE(castWithTheLoadHeld());
            ASSERT_TRUE(waitUntil([&] { return player()->isPaused(); }, 5000));
            if (c.pending == Pending::replacedLoad) {
                ASSERT_NO_FATAL_FAILURE(castAgainWhileTheLoadIsHeld());
            }
            ASSERT_TRUE(tester.tap(QStringLiteral("castControlsStop")));
        } else {
            ASSERT_NO_FATAL_FAILURE(castToFirstReceiver());
            ASSERT_TRUE(waitForSetUpState(c.pending == Pending::handshake ? cast::CastSession::State::Securing
                                                                          : cast::CastSession::State::Launching));
            // The cast button again: the chooser says "Connecting…" and offers to stop.
            screen->playerView()->customControlView()->castButton->click();
            ASSERT_TRUE(waitUntil([&] {
                auto *stop = tester.find<QPushButton>(QStringLiteral("castChooserStop"));
                return stop && stop->isVisible();
            }, 5000));
            EXPECT_EQ(tester.find<QLabel>(QStringLiteral("castChooserTitle"))->text(), QStringLiteral("Connecting…"));
            ASSERT_TRUE(tester.tap(QStringLiteral("castChooserStop")));
        }
        ASSERT_TRUE(waitUntil([&] { return !sessions()->isBusy(); }, 5000));
        // Past every limit: nothing left over fails later either.
        tester.advance((limits.connectLimitMs + limits.handshakeLimitMs + limits.launchLimitMs) / 1000.0);
        test::drainEvents();
        EXPECT_TRUE(test::presentedAlerts(screen->view()).isEmpty()) << "the viewer's own stop is no failure";
        EXPECT_TRUE(playsLocally());
    }
    receiver.stallHandshakes(false);
    receiver.ignoreLaunch = false;
    receiver.holdLoads = false;
}

} // namespace
} // namespace lumo
