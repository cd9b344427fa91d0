// Live TV against the local content service: one page per channel group, tiles, the channel
// player drawing frames of the service's live stream (no sound), and a broken channel address.
#include "browse/support/BrowseScreenFixture.h"

#include "browse/tv/MainTVViewController.h"
#include "browse/tv/TVPlayerViewController.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

using namespace lumo;
using namespace lumo::test;

namespace {

// Builds on the browse screen fixture and adds a silent audio output, so every channel player made
// in these tests plays without sound.
class LiveTvTest : public BrowseScreenFixture {
protected:
    void SetUp() override
    {
        BrowseScreenFixture::SetUp();
        // Set after the base setup so that players created during the test pick up the silent
        // output.
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
    }

    MainTVViewController *openLiveTv()
    {
        // The pages come from a group fetch, so when the screen opens the helper keeps advancing
        // the test clock in 0.01 steps, for up to 20000, until at least one page exists; a null
        // screen is returned as is.
        auto *tv = open<MainTVViewController>(ControllerType::tv{});
        if (tv)
            waitUntil([&] { tester.advance(0.01); return !tv->viewControllers().isEmpty(); }, 20000);
        settle();
        return tv;
    }
    /// Waits, on the test clock, until the player has drawn frames that are not all black.
    static bool drawsPicture(TVPlayerViewController *player)
    {
        return waitUntil([&] {
            QCoreApplication::processEvents();
            // With no player the frame is null, and the check on the next line then short-circuits
            // before it reaches the player.
            const QImage frame = player->player() ? player->player()->currentFrame() : QImage();
            // Requiring three frames since load skips the first frames drawn after loading.
            if (frame.isNull() || player->player()->framesSinceLoad() < 3)
                return false;
            // Scaling to 16 by 16 lets the check look at 256 points; one point with gray above 40
            // counts as picture, so an all-black stream keeps the wait going until the 30000
            // limit.
            const QImage small = frame.scaled(16, 16);
            for (int y = 0; y < small.height(); ++y)
                for (int x = 0; x < small.width(); ++x)
                    if (qGray(small.pixel(x, y)) > 40)
                        return true;
            return false;
        }, 30000);
    }
};

TEST_F(LiveTvTest, GroupsBecomePagesAndATileOpensThePlayerThatDrawsTheLiveStream)
{
    // Both languages are run, so the layout is checked left-to-right and right-to-left.
    for (const char *language : {"en", "ar"}) {
        useLanguage(QString::fromLatin1(language));
        MainTVViewController *tv = openLiveTv();
        ASSERT_TRUE(tv);
        // Three pages, one for each channel group the local service returns.
        ASSERT_EQ(tv->viewControllers().size(), 3);
        EXPECT_EQ(tv->button(0)->text(), tv->tvListViewModel()->tvsModel().at(0).tabTitle());
        ui::CollectionView *grid = tv->viewControllers().first()->tvCollectionView();
        ASSERT_EQ(grid->numberOfItems(0), 3);
        // Two square tiles a row on a phone.
        auto *tile = qobject_cast<TVCollectionViewCell *>(grid->cellForItem({0, 0}));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->width(), tile->height());
        EXPECT_FALSE(tile->tvTitleLabel()->text().isEmpty());
        // The icon wait is not asserted; the screenshot is taken whether or not the image arrived.
        waitUntil([&] { tester.advance(0.01); return !tile->tvIconImageView()->image().isNull(); }, 10000);
        settle(0.3);
        EXPECT_FALSE(tester.screenshot(QStringLiteral("livetv-%1").arg(QLatin1String(language))).isEmpty());
        // Returning to the root without animation makes the next language open a fresh TV screen.
        nav->popToRootViewController(false);
        settle();
    }

    for (const char *language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        useLanguage(QString::fromLatin1(language));
        MainTVViewController *tv = openLiveTv();
        ASSERT_TRUE(tv);
        ui::CollectionView *grid = tv->viewControllers().first()->tvCollectionView();
        // Item 1 of section 0 is the second tile, so the player for that channel is the one
        // opened.
        QWidget *tile = grid->cellForItem({0, 1});
        ASSERT_TRUE(tile);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
        settle();
        // The cast yields null if something other than a channel player was presented, and the
        // next assertion then fails with its message.
        auto *player = dynamic_cast<TVPlayerViewController *>(nav->presentedViewController());
        ASSERT_TRUE(player) << "the tile presents the channel's player";
        ASSERT_TRUE(player->playingAddress);
        EXPECT_TRUE(player->playingAddress->path().contains("/media/live/"));
        ASSERT_TRUE(drawsPicture(player)) << "frames of the live stream are drawn";
        EXPECT_FALSE(player->messageLabel()->isVisible());
        EXPECT_TRUE(player->playPauseButton()->isVisible());
        // Masking with Portrait gives an empty set, meaning the player refuses portrait, which is
        // why the window turns below.
        EXPECT_EQ(player->supportedInterfaceOrientations() & ui::InterfaceOrientation::Portrait, ui::InterfaceOrientations());
        settle(0.2);
        // The window turns while the channel plays, and the video covers the whole turned window.
        EXPECT_EQ(window->size(), ui::Window::portraitSize(ui::Idiom::Phone).transposed());
        auto *video = player->view()->findChild<VideoWidget *>();
        ASSERT_NE(video, nullptr);
        // The video's top-left is mapped into window coordinates, so the rectangle matches only if
        // the video fills the turned window exactly.
        EXPECT_EQ(QRect(video->mapTo(window.get(), QPoint()), video->size()), window->rect());
        EXPECT_FALSE(tester.screenshot(QStringLiteral("livetv-player-%1").arg(QLatin1String(language))).isEmpty());

        QTest::mouseClick(player->playPauseButton(), Qt::LeftButton);
        // Pausing first checks that the button really reaches the player before the player is
        // closed.
        ASSERT_TRUE(waitUntil([&] { return player->player()->isPaused(); }));
        ASSERT_TRUE(tester.tap(QStringLiteral("tvPlayerDoneButton")));
        settle();
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        // Leaving the player must put the window back to the phone's portrait size, and the TV
        // screen must follow it.
        EXPECT_EQ(window->size(), ui::Window::portraitSize(ui::Idiom::Phone)) << "portrait again after the player";
        EXPECT_EQ(tv->view()->size(), window->size());
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_F(LiveTvTest, ABrokenChannelShowsAMessageInsteadOfAnEmptyPlayer)
{
    struct Case {
        const char *name;
        QString link;
    };
    // One link does not parse at all; the other parses and points at the sandbox but names a
    // channel that does not exist there.
    const Case cases[] = {
        {"no address", QStringLiteral("not an address")},
        {"nothing there", sandbox->base() + "media/live/no-such-channel.m3u8"},
    };
    for (const char *language : {"en", "ar"})
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + language);
        useLanguage(QString::fromLatin1(language));
        TV::Channels channel;
        channel.title = QStringLiteral("Broken");
        channel.channelLink = c.link;
        auto *player = dynamic_cast<TVPlayerViewController *>(
            ScreenRouter::navigate(opener, ControllerType::tvPlayerViewController{ChannelViewModel{channel}}));
        ASSERT_TRUE(player);
        settle();
        // The long wait covers the second case, where the message only appears after the request
        // for the missing stream fails.
        ASSERT_TRUE(waitUntil([&] { return player->messageLabel()->isVisible(); }, 30000));
        EXPECT_EQ(player->messageLabel()->text(), TVPlayerViewController::unavailableMessage());
        // Comparing addresses picks the first case, so only one screenshot is taken per language.
        if (&c == &cases[0]) {
            EXPECT_FALSE(tester.screenshot(QStringLiteral("livetv-player-message-%1").arg(QLatin1String(language))).isEmpty());
        }
        player->dismiss(false);
        settle();
    }
}

TEST_F(LiveTvTest, AFailedGroupFetchShowsTryAgainWhichBuildsThePages)
{
    // With the service broken the group fetch fails, and the screen shows its empty state with no
    // pages; the service is restored before Try Again is tapped, so a second fetch builds all
    // three pages.
    breakService();
    auto *tv = open<MainTVViewController>(ControllerType::tv{});
    ASSERT_TRUE(tv);
    ASSERT_TRUE(waitUntil([&] { tester.advance(0.01); return showsEmptyStateIn(tv->view()); }, 20000));
    EXPECT_TRUE(tv->viewControllers().isEmpty());
    useService();
    ASSERT_TRUE(tapTryAgainIn(tv->view()));
    ASSERT_TRUE(waitUntil([&] { tester.advance(0.01); return tv->viewControllers().size() == 3; }, 20000));
}

} // namespace
