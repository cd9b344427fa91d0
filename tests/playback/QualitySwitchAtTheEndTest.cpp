// A quality switch continues the viewing where it stood, also within the stretch at the end where
// reopening the title would start it again.
#include "playback/player/FinishedTitle.h"
#include "playback/player/PlayerView.h"
#include "playback/player/SettingsView.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/support/PlaybackSandbox.h"

#include "core/network/NetworkEngine.h"
#include "support/Prerequisite.h"
#include "support/Wait.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace lumo {
namespace {

using test::waitUntil;

class QualitySwitchAtTheEndTest : public test::PlaybackSandbox {
protected:
    void SetUp() override
    {
        PlaybackSandbox::SetUp();
        LUMO_REQUIRE_PREREQUISITE(hasMedia(), test::kSampleMediaMissing);
    }
    void TearDown() override
    {
        screen.reset();
        PlaybackSandbox::TearDown();
    }

    std::unique_ptr<VideoPlayerViewController> screen;
    test::ScreenTester tester;
};

TEST_F(QualitySwitchAtTheEndTest, ContinuesWhereItStoodInsteadOfStartingAgain)
{
    std::optional<Result<Movie>> reply;
    NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{3}, [&](Result<Movie> r) { reply = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    ASSERT_TRUE(*reply);
    MovieViewModel title;
    title.movie = reply->value();
    screen = std::make_unique<VideoPlayerViewController>(PlayerListViewModel::film(title), std::nullopt);
    screen->view()->resize(844, 390);
    screen->view()->show();
    tester.setRoot(screen->view());
    const auto player = [&] { return screen->playerView() ? screen->playerView()->player() : nullptr; };

    ASSERT_TRUE(waitUntil([&] { return player() && player()->duration() > 0 && player()->position() >= 2.0; }, 15000));
    const double length = player()->duration();
    ASSERT_TRUE(tester.tap(QStringLiteral("settingsButton")));
    const QPointer<PlayerView> before = screen->playerView();
    screen->settingsView()->radioGroup()->button(2)->click();
    const double at = before && before->player() ? before->player()->position() : 0;
    ASSERT_TRUE(isWatchedToTheEnd(at, length)) << "left at " << at << " of " << length << ": a reopening would start again";

    ASSERT_TRUE(waitUntil([&] { return screen->playerView() && screen->playerView() != before; }, 15000));
    // Wait for an answer either way: played on from where it stood, or clearly back at the start.
    ASSERT_TRUE(waitUntil([&] {
        return player() && player()->duration() > 0 && (player()->position() > at + 0.3 || player()->position() < at - 1.0);
    }, 15000));
    EXPECT_GT(player()->position(), at) << "the quality switch continues, it does not start again";
    EXPECT_FALSE(player()->isPaused());
}

} // namespace
} // namespace lumo
