// A download that finishes while the downloads page listening holds no row for it (the finished
// page, say): its side files all end at once (no address, or one with no host), the page lets it
// go as soon as its record is stored, and nothing of it may be in use after that. The address
// sanitizer build catches any use of the freed item or its transfer manager.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/lists/DownloadedCell.h"

namespace lumo::test {
namespace {

/// A film or an episode, with the addresses its side files are given.
struct SideFilesCase {
    const char *name;
    bool episode;
    const char *poster;
    const char *srt;
    const char *vtt;
};

class FinishedWithNoRowTest : public DownloadsScreenFixture, public ::testing::WithParamInterface<SideFilesCase> {
protected:
    /// The finished page alone: no running page holds a row (and with it the item).
    ui::ViewController *makeScreen() override
    {
        finishedPage = new DownloadViewController(DownloadType::downloaded);
        return finishedPage;
    }
    void TearDown() override
    {
        for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
            for (const auto &item : group->arrayOfDownloadItem)
                item->cancel();
        DownloadsScreenFixture::TearDown();
    }
    QList<DownloadedCell *> finishedRows()
    {
        QList<DownloadedCell *> out;
        for (DownloadedCell *cell : finishedPage->downloadTableView()->findChildren<DownloadedCell *>())
            if (cell->isVisible())
                out << cell;
        return out;
    }

    DownloadViewController *finishedPage = nullptr;
};

TEST_P(FinishedWithNoRowTest, TheStoredDownloadLeavesTheListsAndShowsOnTheFinishedPage)
{
    const SideFilesCase &c = GetParam();
    const QByteArray video = randomBytes(64 * 1024, 41);
    server.serve("/video.mp4", {.bytes = video});
    const DownloadQuality quality{server.url("/video.mp4").toString(), QString::fromLatin1(c.srt),
                                  QString::fromLatin1(c.vtt)};
    const DownloadBanner banner = c.episode
        ? downloadEpisode({3, QStringLiteral("Show"), QString::fromLatin1(c.poster), 4, QStringLiteral("Season 1"),
                           QStringLiteral("Episode 1"), quality})
        : downloadFilm({5, QStringLiteral("Film"), QString::fromLatin1(c.poster), quality});
    ASSERT_TRUE(banner.started) << banner.subtitle.toStdString();
    ASSERT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);
    // Only the registry holds the item: the page lets it go once it is stored.
    const std::weak_ptr<DownloadItem> item = DownloadManager::shared().arrayOfDownloadItems.front()->arrayOfDownloadItem.front();

    ASSERT_TRUE(waitUntil([&] { return item.expired(); }));
    settle();
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    const DownloadedMovie &record = stored.front();
    EXPECT_FALSE(record.moviePosterURL);
    if (c.episode) {
        ASSERT_EQ(record.episodes.size(), 1u);
        EXPECT_EQ(contentsOf(record.episodes.front().episodeURL), video);
        EXPECT_FALSE(record.episodes.front().episodeSRTURL);
        EXPECT_FALSE(record.episodes.front().episodeVTTURL);
    } else {
        EXPECT_EQ(contentsOf(record.movieURL), video);
        EXPECT_FALSE(record.movieSRTURL);
        EXPECT_FALSE(record.movieVTTURL);
    }
    EXPECT_EQ(documentFiles().size(), 1) << documentFiles().join(' ').toStdString();

    settle(2.5); // the page re-reads the library 2.0 s after a download finished
    ASSERT_EQ(finishedRows().size(), 1);
    EXPECT_EQ(finishedRows().front()->movieTitleLabel()->text(), c.episode ? QStringLiteral("Show") : QStringLiteral("Film"));
}

INSTANTIATE_TEST_SUITE_P(
    SideFiles, FinishedWithNoRowTest,
    ::testing::Values(SideFilesCase{"FilmWithoutAddresses", false, "", "", ""},
                      SideFilesCase{"FilmWithRelativeAddresses", false, "poster.png", "/sub.srt", "sub.vtt"},
                      SideFilesCase{"EpisodeWithoutAddresses", true, "", "", ""},
                      SideFilesCase{"EpisodeWithEmptyAndRelativeAddresses", true, "/poster.png", "", "../sub.vtt"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test
