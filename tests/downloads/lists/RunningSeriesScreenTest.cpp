// A season with three episodes downloading, acted on from the Series list of the downloads tab as
// a viewer does: deleted as a whole, paused and resumed as a whole, one episode deleted. Against
// the local content service with its media held back (its `slow` switch), so that the episodes
// stay running, and against the hostile server trickling bytes, so that partial files lie on disk.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "support/Prerequisite.h"
#include "support/sandbox/SandboxProcess.h"
#include "support/ui/Alerts.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>

namespace lumo::test {
namespace {

constexpr int kSeriesPage = 1;
constexpr qint64 kSeries = 61; // "Desert Winds" in the local service's catalogue

class RunningSeriesScreenTest : public DownloadsScreenFixture {
protected:
    /// Starts episodes 1 to 3 of the series' first season as its season page does.
    void startThreeEpisodes(const std::function<QString(int episode)> &video)
    {
        for (int e = 1; e <= 3; ++e) {
            const EpisodeDownloadRequest request{kSeries, QStringLiteral("Desert Winds"), QString(), 1,
                                                 QStringLiteral("Season 1"), QStringLiteral("Episode %1").arg(e),
                                                 {video(e), QString(), QString()}};
            ASSERT_TRUE(downloadEpisode(request).started) << e;
        }
        ASSERT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);
        show(kSeriesPage);
        ASSERT_EQ(rows<DownloadCell>(kSeriesPage).size(), 1);
        ASSERT_EQ(rows<DownloadCell>(kSeriesPage).front()->itemViews().size(), 3);
    }
    std::vector<std::shared_ptr<DownloadItem>> runningItems() const
    {
        const auto &groups = DownloadManager::shared().arrayOfDownloadItems;
        return groups.empty() ? std::vector<std::shared_ptr<DownloadItem>>{} : groups.front()->arrayOfDownloadItem;
    }
};

/// The local service with its media, every video answer held back a minute: the episodes stay
/// running with nothing on disk yet.
class SlowServiceSeriesTest : public RunningSeriesScreenTest {
protected:
    void SetUp() override
    {
        RunningSeriesScreenTest::SetUp();
        const QString media = test::sampleMediaFolder();
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), test::kSampleMediaMissing);
        ASSERT_TRUE(sandbox.start({QStringLiteral("--media"), media})) << sandbox.output().toStdString();
        ASSERT_EQ(sandbox.control({{"slow", QJsonArray{"media/video/*"}}, {"slow_ms", 60000}}).status, 200);
        ASSERT_NO_FATAL_FAILURE(startThreeEpisodes(
            [this](int e) { return sandbox.base() + QStringLiteral("media/video/t61s1e%1-480p.mp4").arg(e); }));
        items = runningItems();
    }

    SandboxProcess sandbox;
    std::vector<std::shared_ptr<DownloadItem>> items;
};

TEST_F(SlowServiceSeriesTest, DeletingARunningSeasonAsAWholeTakesItsRowsAndItsDownloads)
{
    for (const auto &item : items)
        ASSERT_EQ(item->state(), DownloadItemState::downloading);

    ASSERT_TRUE(tester.tap("groupDeleteButton"));
    confirm(QStringLiteral("DELETE"));

    for (const auto &item : items)
        EXPECT_EQ(item->state(), DownloadItemState::cancelled);
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    EXPECT_EQ(rows<DownloadCell>(kSeriesPage).size(), 0);
    EXPECT_EQ(page(kSeriesPage)->downloadTableView()->numberOfSections(), 0);
    EXPECT_EQ(documentFiles(), QStringList());
    EXPECT_TRUE(records().empty());
}

TEST_F(SlowServiceSeriesTest, PausingAndResumingARunningSeasonAsAWholeActsOnEveryEpisode)
{
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    settle();
    for (const auto &item : items)
        EXPECT_EQ(item->state(), DownloadItemState::paused);
    DownloadCell *row = rows<DownloadCell>(kSeriesPage).front();
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("playDownload"));
    for (DownloadItemView *view : row->itemViews())
        EXPECT_EQ(view->playPauseImage(), QStringLiteral("playDownload"));

    // The media answers at once from now on: the resumed episodes arrive and are stored.
    ASSERT_EQ(sandbox.control({{"slow", QJsonArray{}}}).status, 200);
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("pauseDownload"));
    for (const auto &item : items)
        EXPECT_NE(item->state(), DownloadItemState::paused);
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(items.begin(), items.end(),
                           [](const auto &item) { return item->state() == DownloadItemState::finished; });
    }, 30000));
    settle();
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    EXPECT_EQ(rows<DownloadCell>(kSeriesPage).size(), 0);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().episodes.size(), 3u);
    EXPECT_EQ(documentFiles().filter(QStringLiteral(".part")), QStringList());
}

TEST_F(SlowServiceSeriesTest, DeletingOneRunningEpisodeKeepsTheOthersRunning)
{
    DownloadItemView *second = rows<DownloadCell>(kSeriesPage).front()->itemViews().at(1);
    ASSERT_EQ(second->didReceivedDownloadItem(), items[1]);
    QTest::mouseClick(second->deleteButton(), Qt::LeftButton);
    confirm(QStringLiteral("Delete"));

    EXPECT_EQ(items[1]->state(), DownloadItemState::cancelled);
    EXPECT_EQ(items[0]->state(), DownloadItemState::downloading);
    EXPECT_EQ(items[2]->state(), DownloadItemState::downloading);
    ASSERT_EQ(runningItems().size(), 2u);
    ASSERT_EQ(rows<DownloadCell>(kSeriesPage).size(), 1);
    const auto views = rows<DownloadCell>(kSeriesPage).front()->itemViews();
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0]->episodeNameLabel()->text(), QStringLiteral("Season 1-Episode 1"));
    EXPECT_EQ(views[1]->episodeNameLabel()->text(), QStringLiteral("Season 1-Episode 3"));
}

// Partial files on disk: one episode deleted takes only its own, the season deleted takes the rest.
TEST_F(RunningSeriesScreenTest, DeletedEpisodesAndSeasonsTakeTheirPartialFilesWithThem)
{
    for (int e = 1; e <= 3; ++e)
        server.serve(QStringLiteral("/e%1.mp4").arg(e),
                     {.bytes = randomBytes(4 * 1024 * 1024, quint32(e)), .chunkBytes = 16 * 1024, .intervalMs = 20});
    ASSERT_NO_FATAL_FAILURE(
        startThreeEpisodes([this](int e) { return server.url(QStringLiteral("/e%1.mp4").arg(e)).toString(); }));
    const auto items = runningItems();
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(items.begin(), items.end(), [](const auto &item) { return QFileInfo(partialOf(item)).size() > 0; });
    }));
    EXPECT_EQ(documentFiles().size(), 3);

    QTest::mouseClick(rows<DownloadCell>(kSeriesPage).front()->itemViews().at(0)->deleteButton(), Qt::LeftButton);
    confirm(QStringLiteral("Delete"));
    EXPECT_FALSE(QFile::exists(partialOf(items[0])));
    EXPECT_EQ(documentFiles().size(), 2);

    ASSERT_TRUE(tester.tap("groupDeleteButton"));
    confirm(QStringLiteral("DELETE"));
    drainEvents();
    EXPECT_EQ(documentFiles(), QStringList());
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    EXPECT_EQ(rows<DownloadCell>(kSeriesPage).size(), 0);
}

// Videos on disk but no record stored: resuming the season retries each, and each retry stores its
// record and ends at once, while the season is still being walked.
TEST_F(RunningSeriesScreenTest, ResumingASeasonWhoseRecordsFailedStoresEveryEpisode)
{
    for (int e = 1; e <= 3; ++e)
        server.serve(QStringLiteral("/e%1.mp4").arg(e), {.bytes = "episode " + QByteArray::number(e)});
    QTemporaryDir elsewhere;
    QFile blocker(elsewhere.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    db::ObjectStore broken(elsewhere.filePath("blocker/objects.sqlite"));
    db::installSharedObjectStore(&broken);
    ASSERT_NO_FATAL_FAILURE(
        startThreeEpisodes([this](int e) { return server.url(QStringLiteral("/e%1.mp4").arg(e)).toString(); }));
    const auto items = runningItems();
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(items.begin(), items.end(),
                           [](const auto &item) { return item->state() == DownloadItemState::failed; });
    }));
    db::installSharedObjectStore(&store.store());
    settle();

    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    settle();
    for (const auto &item : items)
        EXPECT_EQ(item->state(), DownloadItemState::finished);
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    EXPECT_EQ(rows<DownloadCell>(kSeriesPage).size(), 0);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().episodes.size(), 3u);
}

} // namespace
} // namespace lumo::test
