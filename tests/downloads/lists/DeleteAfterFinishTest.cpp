// The viewer taps delete on a running download, it finishes while the alert is up, the viewer
// confirms: what the download stored goes, files and record, as it would have had it not finished.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/lists/DownloadedCell.h"
#include "support/ScriptedService.h"

namespace lumo::test {
namespace {

constexpr int kFilmsPage = 0;
constexpr int kSeriesPage = 1;
constexpr int kFinishedPage = 2;

/// What is downloading, and which delete the viewer taps and confirms.
struct DeleteCase {
    const char *name;
    bool episode;
    /// A second episode of the season still downloading when the viewer confirms.
    bool secondEpisode;
    const char *button;
    const char *confirmTitle;
};

class DeleteAfterFinishTest : public DownloadsScreenFixture, public ::testing::WithParamInterface<DeleteCase> {
protected:
    DownloadQuality quality(const QString &video) const
    {
        return {service.url(video).toString(), service.url("/sub.srt").toString(), QString()};
    }

    ScriptedService service;
};

TEST_P(DeleteAfterFinishTest, AConfirmedDeleteRemovesTheFinishedDownloadsFilesAndRecord)
{
    const DeleteCase &c = GetParam();
    service.on("/video.mp4", Reply::file(randomBytes(96 * 1024, 61), "video/mp4"));
    // Still coming when the viewer confirms.
    service.on("/second.mp4", {.body = randomBytes(1024 * 1024, 62), .contentType = "video/mp4", .chunkBytes = 4096,
                               .chunkIntervalMs = 50});
    service.on("/poster.png", Reply::file("PNG poster", "image/png"));
    service.on("/sub.srt", Reply::file("1\n00:00:01,000 --> 00:00:02,000\nHello\n", "text/plain"));
    // Nothing is answered until the alert is up.
    service.hold();
    const QString poster = service.url("/poster.png").toString();
    if (c.episode) {
        ASSERT_TRUE(downloadEpisode({3, QStringLiteral("Show"), poster, 4, QStringLiteral("Season 1"),
                                     QStringLiteral("Episode 1"), quality("/video.mp4")})
                        .started);
        if (c.secondEpisode) {
            ASSERT_TRUE(downloadEpisode({3, QStringLiteral("Show"), poster, 4, QStringLiteral("Season 1"),
                                         QStringLiteral("Episode 2"), quality("/second.mp4")})
                            .started);
        }
    } else {
        ASSERT_TRUE(downloadFilm({5, QStringLiteral("Film"), poster, quality("/video.mp4")}).started);
    }
    ASSERT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);
    const std::vector<std::shared_ptr<DownloadItem>> items =
        DownloadManager::shared().arrayOfDownloadItems.front()->arrayOfDownloadItem;
    const std::shared_ptr<DownloadItem> first = items.front();
    const int page = c.episode ? kSeriesPage : kFilmsPage;
    show(page);
    ASSERT_EQ(rows<DownloadCell>(page).size(), 1);

    // Delete tapped (on the first episode's own button, for an episode) while it runs.
    ASSERT_TRUE(tester.tap(QString::fromLatin1(c.button)));
    ASSERT_EQ(presentedAlerts(window.get()).size(), 1);
    service.release();
    ASSERT_TRUE(waitForState(first, DownloadItemState::finished));
    settle();
    ASSERT_EQ(records().size(), 1u);
    ASSERT_FALSE(documentFiles().isEmpty());
    if (c.secondEpisode) {
        ASSERT_EQ(items.back()->state(), DownloadItemState::downloading);
    }

    ASSERT_NO_FATAL_FAILURE(confirm(QString::fromLatin1(c.confirmTitle)));
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(documentFiles().isEmpty()) << documentFiles().join(' ').toStdString();
    for (const auto &item : items)
        EXPECT_NE(item->state(), DownloadItemState::downloading);
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    settle();
    EXPECT_TRUE(rows<DownloadCell>(page).isEmpty());
    show(kFinishedPage);
    EXPECT_TRUE(rows<DownloadedCell>(kFinishedPage).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteAfterFinishTest,
    ::testing::Values(DeleteCase{"Film", false, false, "groupDeleteButton", "DELETE"},
                      DeleteCase{"Episode", true, false, "itemDeleteButton", "Delete"},
                      DeleteCase{"SeasonWithAnotherEpisodeRunning", true, true, "groupDeleteButton", "DELETE"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test
