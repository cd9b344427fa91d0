// A live channel whose address is of another scheme than the web's never reaches the player.
#include "browse/tv/TVPlayerViewController.h"

#include "platform/media/MediaPlayer.h"
#include "support/Wait.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace lumo;

TEST(LiveTvAddressTest, AChannelOfAnotherSchemeCannotBePlayed)
{
    MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
    const char *const addresses[] = {"fdclose://4294967299", "fd://0", "file:///etc/hostname", "data:video/mp2t;base64,AAAA",
                                     "qrc:/live.m3u8", "smb://server/share/live.m3u8", "edl:///etc/hostname,0,2",
                                     "av://lavfi/testsrc"};
    for (const char *address : addresses) {
        SCOPED_TRACE(address);
        ChannelViewModel channel;
        channel.channel.channelLink = QString::fromLatin1(address);
        TVPlayerViewController player(channel);
        QWidget *view = player.view();
        view->resize(844, 390);
        view->show();
        ASSERT_TRUE(lumo::test::waitUntil([&] { return !player.messageLabel()->text().isEmpty(); }));
        EXPECT_EQ(player.messageLabel()->text(), TVPlayerViewController::unavailableMessage());
        // An address that does not even parse is turned down before a player is made.
        if (MediaPlayer *media = player.player()) {
            EXPECT_FALSE(media->isLoaded());
            EXPECT_EQ(media->framesSinceLoad(), 0);
        }
    }
}
