// Casting from a real player screen playing the local content service's media: the receiver gets
// the playing quality, the local player pauses, and it plays on from its own position when the
// session ends.
#include "playback/cast/CastDeviceChooser.h"
#include "playback/cast/ExpandedControlsView.h"
#include "playback/cast/PlayerViewCasting.h"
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

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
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

    VideoPlayerViewController *openFilm(qint64 id)
    {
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

} // namespace
} // namespace lumo
