#include "downloads/actions/DownloadActions.h"
#include "downloads/support/DownloadFixture.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"
#include "support/sandbox/SandboxProcess.h"
#include "support/Prerequisite.h"

#include <QtCore/QJsonArray>

namespace lumo::test {
namespace {

/// A film downloaded from the local content service, paused and resumed on the way, then found
/// for offline play once the service is gone.
class SandboxDownloadTest : public DownloadFixture {
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        media = test::sampleMediaFolder();
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), test::kSampleMediaMissing);
        ASSERT_TRUE(sandbox.start({QStringLiteral("--media"), media})) << sandbox.output().toStdString();
        ASSERT_EQ(sandbox.control({{"slow", QJsonArray{QStringLiteral("media/video/*")}}, {"slow_ms", 300}}).status, 200);
    }
    QString address(const QString &path) const { return sandbox.base() + path; }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString media;
    SandboxProcess sandbox;
};

TEST_F(SandboxDownloadTest, FilmArrivesWholeWithItsSideFilesAndPlaysFromDiskOffline)
{
    const DownloadBanner banner = downloadFilm({1, QStringLiteral("First film"), address("media/posters/poster-01.jpg"),
                                                {address("media/video/t1-480p.mp4"), address("media/subtitles/t1.srt"),
                                                 address("media/subtitles/t1.vtt")}});
    ASSERT_TRUE(banner.started);
    const auto item = DownloadManager::shared().arrayOfDownloadItems.at(0)->arrayOfDownloadItem.at(0);
    ASSERT_EQ(item->state(), DownloadItemState::downloading);
    // The service holds the video back, so the pause lands while the transfer is under way.
    item->pause();
    EXPECT_EQ(item->state(), DownloadItemState::paused);
    waitUntil([] { return false; }, 600); // longer than the service holds the answer
    EXPECT_EQ(item->state(), DownloadItemState::paused) << "a paused transfer stays paused";
    EXPECT_TRUE(records().empty());
    ASSERT_EQ(sandbox.control({{"reset", true}}).status, 200);
    item->resume();
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));

    ASSERT_EQ(records().size(), 1u);
    const DownloadedMovie film = records().front();
    EXPECT_EQ(contentsOf(film.movieURL), read(media + "/video/video-480p.mp4"));
    EXPECT_TRUE(contentsOf(film.movieSRTURL).contains("-->"));
    EXPECT_TRUE(contentsOf(film.movieVTTURL).startsWith("WEBVTT"));
    EXPECT_FALSE(contentsOf(film.moviePosterURL).isEmpty());

    sandbox.stop();
    const PlayingOfflineMovieViewModel offline(film);
    EXPECT_EQ(read(offline.localFileName()), read(media + "/video/video-480p.mp4"));
    EXPECT_FALSE(downloadFilm({1, QStringLiteral("First film"), {}, {}}).started); // stored: refused
}

} // namespace
} // namespace lumo::test
