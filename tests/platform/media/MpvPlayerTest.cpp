// The libmpv player drawing real frames headless, on the generated sample media (LUMO_SANDBOX_MEDIA).
#include "platform/media/MpvPlayer.h"
#include "platform/media/VideoWidget.h"
#include "platform/download/DocumentsFolder.h"
#include "support/ClosedPort.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumo;
using namespace lumo::test;

namespace {

/// The sample media are local files: they play as files the viewer chose would.
MediaLoadOptions startingAt(double seconds, bool paused = false)
{
    // Every sample load goes through here, so each one carries the ViewerChosenFile origin, which
    // lets a local file: address play. Tests that need another origin set it on a bare
    // MediaLoadOptions instead.
    MediaLoadOptions options;
    options.startSeconds = seconds;
    options.paused = paused;
    options.origin = net::AddressOrigin::ViewerChosenFile;
    return options;
}

/// Share of pixels in `rows` (top to bottom, of the image's height) that are not black.
double litShare(const QImage &image, int fromRow, int toRow)
{
    // Only every second row and every second column is sampled. For a 426x240 frame that is 213 ×
    // 120 = 25560 pixels. A pixel counts as lit when its gray value is above 24. toRow is
    // exclusive, and an empty range returns 0 instead of dividing by zero.
    int lit = 0, total = 0;
    for (int y = fromRow; y < toRow; y += 2)
        for (int x = 0; x < image.width(); x += 2, ++total)
            if (qGray(image.pixel(x, y)) > 24)
                ++lit;
    return total ? double(lit) / total : 0;
}

// Each test gets a fresh player, built from the same config string. A missing sample folder is
// reported through the prerequisite macro before any player is made.
class MpvPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString media = lumo::test::sampleMediaFolder();
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), lumo::test::kSampleMediaMissing);
        mediaDir = QDir(media);
        player = std::make_unique<MpvPlayer>(MpvPlayer::Config{QStringLiteral("null")});
        // No test body runs unless the new player reports itself valid.
        ASSERT_TRUE(player->isValid());
    }

    QUrl video(const char *quality) const
    {
        // For example, video("240p") gives mediaDir/video/video-240p.mp4 as a file: URL.
        return QUrl::fromLocalFile(mediaDir.filePath(QStringLiteral("video/video-%1.mp4").arg(QLatin1String(quality))));
    }

    bool waitForFirstFrame(int timeoutMs = 10000)
    {
        // Returns false when the 10 s default passes without a drawn frame, so callers wrap it in
        // ASSERT or EXPECT.
        return waitUntil([&] { return player->framesSinceLoad() > 0; }, timeoutMs);
    }

    QDir mediaDir;
    std::unique_ptr<MpvPlayer> player;
};

TEST_F(MpvPlayerTest, DrawsFramesOfAFileAtItsOwnSizeAndPlaysOn)
{
    QSignalSpy loaded(player.get(), &MediaPlayer::loaded);
    QSignalSpy first(player.get(), &MediaPlayer::firstFrame);
    player->load(video("240p"), startingAt(0));
    ASSERT_TRUE(waitForFirstFrame());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(first.count(), 1);
    EXPECT_NEAR(player->duration(), 6.0, 0.1);
    const QImage frame = player->currentFrame();
    // The 240p sample is 426 pixels wide. No widget is attached, so the frame keeps the file's own
    // size.
    EXPECT_EQ(frame.size(), QSize(426, 240));
    EXPECT_GT(litShare(frame, 0, frame.height()), 0.5) << "the test pattern is drawn, not a black frame";
    // Position passing 1 s shows playback goes on after the first frame, and the firstFrame count
    // stays at 1 through it.
    ASSERT_TRUE(waitUntil([&] { return player->position() > 1.0; }));
    EXPECT_EQ(first.count(), 1) << "the first frame is signalled once per load";
}

TEST_F(MpvPlayerTest, StartsAtTheGivenPositionAndSeeksExactly)
{
    // What the position says when the first frame is drawn: a resumed film never shows 0 first.
    double atFirstFrame = -1;
    // The player is the connection's context, and the lambda writes the local by reference. It
    // records the position at the moment firstFrame is delivered.
    QObject::connect(player.get(), &MediaPlayer::firstFrame, player.get(),
                     [&] { atFirstFrame = player->position(); });
    player->load(video("360p"), startingAt(3.2, true));
    // This is checked straight after load, before any frame exists, so the start position must
    // already be reported.
    EXPECT_NEAR(player->position(), 3.2, 0.05) << "from the load on";
    ASSERT_TRUE(waitForFirstFrame());
    EXPECT_TRUE(player->isPaused());
    EXPECT_NEAR(atFirstFrame, 3.2, 0.05);
    ASSERT_TRUE(waitUntil([&] { return player->position() > 0; }));
    EXPECT_NEAR(player->position(), 3.2, 0.05);

    QSignalSpy positions(player.get(), &MediaPlayer::positionChanged);
    // From 3.2 the relative seek targets 1.2. The wait needs both a positionChanged signal and a
    // position within 0.05 of 1.2.
    player->seekBy(-2);
    ASSERT_TRUE(waitUntil([&] { return !positions.isEmpty() && std::abs(player->position() - 1.2) < 0.05; }));
    // Guarded targets: nothing that is not a number moves the position, and the start clamps to 0.
    player->seek(std::numeric_limits<double>::quiet_NaN());
    player->seekBy(std::numeric_limits<double>::infinity());
    player->seekBy(-100);
    ASSERT_TRUE(waitUntil([&] { return std::abs(player->position()) < 0.05; }));
}

TEST_F(MpvPlayerTest, ASecondLoadReplacesTheFirstAtItsStartPosition)
{
    player->load(video("240p"), startingAt(0));
    ASSERT_TRUE(waitForFirstFrame());
    // The spy is made after the first load, so it counts only the second load's firstFrame.
    QSignalSpy first(player.get(), &MediaPlayer::firstFrame);
    player->load(video("480p"), startingAt(4.0));
    ASSERT_TRUE(waitForFirstFrame());
    EXPECT_EQ(first.count(), 1);
    // A height of 480 shows the frame comes from the second file, not a leftover from the 240p
    // one.
    EXPECT_EQ(player->currentFrame().height(), 480);
    EXPECT_GE(player->position(), 3.95);
}

TEST_F(MpvPlayerTest, SignalsTheEndOnceAndKeepsTheLastFrame)
{
    QSignalSpy ended(player.get(), &MediaPlayer::ended);
    // Starting at 5.5 s of the roughly 6 s sample, the end comes after about half a second of
    // play.
    player->load(video("240p"), startingAt(5.5));
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    // Queued events are run before counting again, so a repeated ended signal would show up here.
    drainEvents();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(player->currentFrame().isNull());
}

TEST_F(MpvPlayerTest, AddressesThatCannotBeOpenedFailWithTheirReason)
{
    // Origin defaults to Service. Only the missing-file case uses ViewerChosenFile, since a
    // Service origin would be refused before the file is looked for.
    const struct {
        const char *name;
        QUrl url;
        const char *expected;
        net::AddressOrigin origin = net::AddressOrigin::Service;
    } cases[] = {
        {"missing file", QUrl::fromLocalFile(mediaDir.filePath(QStringLiteral("video/none.mp4"))), "none.mp4",
         net::AddressOrigin::ViewerChosenFile},
        {"nothing listening", QUrl(closedLocalUrl() + QStringLiteral("video.mp4")), "video.mp4"},
        {"not an address", QUrl(QStringLiteral("::")), "only http and https"},
        {"empty", QUrl(), "only http and https"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy per case restarts the count at zero, so each case waits for exactly one
        // failure.
        QSignalSpy failed(player.get(), &MediaPlayer::failed);
        MediaLoadOptions options;
        options.origin = c.origin;
        player->load(c.url, options);
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
        const QString message = failed.first().first().toString();
        EXPECT_TRUE(message.contains(QLatin1String(c.expected))) << message.toStdString();
        EXPECT_FALSE(player->isLoaded());
    }
    // The player stays usable after failures.
    player->load(video("240p"), startingAt(0));
    EXPECT_TRUE(waitForFirstFrame());
}

// libmpv opens far more than web addresses: its own schemes close or read this process's file
// descriptors ("fdclose://4294967299" once closed the window-system connection), and file:, edl:
// or av: reach the viewer's files. None of them may come from the service.
TEST_F(MpvPlayerTest, AddressesOfOtherSchemesAreRefusedBeforeLibmpvSeesThem)
{
    // Every stored-file check below is measured against this temporary documents folder. It is
    // cleared again at the end of the test.
    QTemporaryDir documents;
    download::setDocumentsFolder(documents.path());
    const QString sample = video("240p").toLocalFile();
    // Every case is expected to fail with a message beginning "Refused the address". The plain
    // file case uses the real sample, so only its Service origin can explain the refusal. The last
    // two use OwnFile with paths outside the documents folder, one of them through "/..".
    const struct {
        const char *name;
        QString address;
        net::AddressOrigin origin;
    } cases[] = {
        {"fdclose", QStringLiteral("fdclose://4294967299"), net::AddressOrigin::Service},
        {"fd", QStringLiteral("fd://0"), net::AddressOrigin::Service},
        {"file", QUrl::fromLocalFile(sample).toString(), net::AddressOrigin::Service},
        {"data", QStringLiteral("data:video/mp4;base64,AAAA"), net::AddressOrigin::Service},
        {"qrc", QStringLiteral("qrc:/images/logo.png"), net::AddressOrigin::Service},
        {"smb", QStringLiteral("smb://server/share/video.mp4"), net::AddressOrigin::Service},
        {"edl", QStringLiteral("edl://%1,0,2").arg(sample), net::AddressOrigin::Service},
        {"av", QStringLiteral("av://lavfi:testsrc"), net::AddressOrigin::Service},
        {"http without host", QStringLiteral("http:video.mp4"), net::AddressOrigin::Service},
        {"stored file outside the documents folder", QUrl::fromLocalFile(sample).toString(), net::AddressOrigin::OwnFile},
        {"stored file by a way out of the documents folder",
         QUrl::fromLocalFile(documents.path() + QStringLiteral("/../") + QFileInfo(sample).fileName()).toString(),
         net::AddressOrigin::OwnFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy failed(player.get(), &MediaPlayer::failed);
        MediaLoadOptions options;
        options.origin = c.origin;
        player->load(QUrl(c.address), options);
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
        EXPECT_TRUE(failed.first().first().toString().startsWith(QLatin1String("Refused the address")))
            << failed.first().first().toString().toStdString();
        // Queued events are drained so that any frame libmpv produced late would show up in
        // framesSinceLoad.
        drainEvents();
        EXPECT_FALSE(player->isLoaded());
        EXPECT_EQ(player->framesSinceLoad(), 0);
    }
    // A stored file of the documents folder plays.
    const QString stored = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
    ASSERT_TRUE(QFile::copy(sample, stored));
    MediaLoadOptions own;
    own.origin = net::AddressOrigin::OwnFile;
    player->load(QUrl::fromLocalFile(stored), own);
    EXPECT_TRUE(waitForFirstFrame());
    download::setDocumentsFolder({});
}

// A local file plays as itself: one that is a playlist (here naming a sample video) plays
// nothing, whether it is a stored download or a file the viewer chose for a post.
TEST_F(MpvPlayerTest, ALocalFileThatIsAPlaylistPlaysNothingElse)
{
    QTemporaryDir documents;
    download::setDocumentsFolder(documents.path());
    const QString list = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A .mp4-named file whose text is an M3U list naming the 240p sample.
        file.write(QStringLiteral("#EXTM3U\n%1\n").arg(video("240p").toLocalFile()).toUtf8());
    }
    for (const net::AddressOrigin origin : {net::AddressOrigin::OwnFile, net::AddressOrigin::ViewerChosenFile}) {
        SCOPED_TRACE(int(origin));
        QSignalSpy failed(player.get(), &MediaPlayer::failed);
        MediaLoadOptions options;
        options.origin = origin;
        player->load(QUrl::fromLocalFile(list), options);
        // The wait ends on either a failure or a drawn frame, so a playlist that did play is
        // caught without waiting out the timeout.
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1 || player->framesSinceLoad() > 0; }));
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(player->framesSinceLoad(), 0);
        EXPECT_FALSE(player->isLoaded());
    }
    download::setDocumentsFolder({});
}

TEST_F(MpvPlayerTest, TheWidgetGetsFramesAtItsSizeFittedOrFilled)
{
    VideoWidget widget;
    // A 16:9 picture fitted into 320x320 is 320 × 180, with 70 black rows above and below. So rows
    // 0–60 are dark and rows 120–200 are lit.
    widget.resize(320, 320);
    widget.setPlayer(player.get());
    widget.show();
    player->load(video("240p"), startingAt(0, true));
    ASSERT_TRUE(waitForFirstFrame());
    // The player's frames follow the widget's size once it is shown, so the test waits until the
    // frame is 320x320.
    ASSERT_TRUE(waitUntil([&] { return player->currentFrame().size() == QSize(320, 320); }));
    // Fitted: bars above and below the 16:9 picture.
    QImage frame = player->currentFrame();
    EXPECT_LT(litShare(frame, 0, 60), 0.05);
    EXPECT_GT(litShare(frame, 120, 200), 0.5);

    player->setVideoGravity(VideoGravity::Fill);
    // Fill covers the whole square, so the top rows that were bars become lit.
    ASSERT_TRUE(waitUntil([&] { return litShare(player->currentFrame(), 0, 60) > 0.5; }));

    const QImage shown = widget.grab().toImage();
    EXPECT_GT(litShare(shown, 0, 60), 0.5) << "the widget paints the player's frame";
    const QString out = QStringLiteral(LUMO_TEST_OUTPUT_DIR "/platform/media");
    QDir().mkpath(out);
    // The grabbed widget image is saved under the test output directory, for inspection only.
    shown.save(out + QStringLiteral("/video-widget-fill.png"));
}

TEST_F(MpvPlayerTest, APlayerDestroyedWhilePlayingLeavesNothingBehind)
{
    // In round r the player is destroyed only after more than r frames, or after 5 s, whichever
    // comes first, so each round destroys it later in playback. The wait's result is ignored.
    for (int round = 0; round < 3; ++round) {
        auto playing = std::make_unique<MpvPlayer>(MpvPlayer::Config{QStringLiteral("null")});
        playing->load(video("480p"), startingAt(0));
        waitUntil([&] { return playing->framesSinceLoad() > round; }, 5000);
        playing.reset();
        // Events queued for the destroyed player are run here, where they would reach a dead
        // object.
        drainEvents();
    }
    SUCCEED() << "no queued call reached a destroyed player";
}

} // namespace

TEST_F(MpvPlayerTest, APausedFrameLibmpvGaveUpWaitingForIsStillDrawn)
{
    // A busy main thread: nothing is drawn until libmpv has given up waiting for the first frame of
    // a paused load, and for its redraw of it when it offers one (that is libmpv's own affair, so
    // the wait for it is bounded).
    QSignalSpy first(player.get(), &MediaPlayer::firstFrame);
    player->load(video("240p"), startingAt(0, true));
    // Both loops sleep on the main thread without returning to Qt's event loop. The first spins
    // until libmpv has dropped a frame. The second allows up to 1 s for a second drop, from the
    // redraw.
    while (player->droppedFrames() == 0)
        QThread::msleep(10);
    QElapsedTimer redraw;
    redraw.start();
    while (player->droppedFrames() < 2 && redraw.elapsed() < 1000)
        QThread::msleep(10);
    ASSERT_TRUE(waitUntil([&] { return first.count() == 1; }, 10000));
    const QImage opening = player->currentFrame();
    // The threshold is lower than in the first test, but it still rules out a black frame.
    EXPECT_GT(litShare(opening, 0, opening.height()), 0.3) << "the film's own first frame, not black";
}
