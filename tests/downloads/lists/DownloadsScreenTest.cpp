/*
 * Drives the downloads screen, a pager of three pages (running films, running series, finished
 * downloads), through the fixture's window and tester. Downloads are fed by a local test server,
 * and finished ones are read from or written to the store. Each test starts downloads or writes
 * records, calls settle() so the pages rebuild, reads rows with rows<Cell>(page), and taps buttons
 * by object name or with QTest clicks. Alerts are found with presentedAlerts and answered by
 * button index. FinishedPageTest seeds one film and two series with same-named episodes before
 * showing page 2; ArabicFinishedPageTest repeats that in Arabic.
 */
#include "downloads/lists/DownloadedCell.h"
#include "downloads/library/Downloaded.h"
#include "downloads/support/DownloadsScreenFixture.h"

#include "playback/player/VideoPlayerViewController.h"
#include "shell/launch/Application.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/ui/Alerts.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

namespace lumo::test {
namespace {

using DownloadsScreenTest = DownloadsScreenFixture;

TEST_F(DownloadsScreenTest, PagerShowsThreeLocalisedPagesAndOpensOnFilms)
{
    EXPECT_EQ(pager->currentIndex(), 0);
    ASSERT_EQ(pager->pages().size(), 3);
    EXPECT_EQ(pager->button(0)->text(), QStringLiteral("Movies"));
    EXPECT_EQ(pager->button(1)->text(), QStringLiteral("Series"));
    EXPECT_EQ(pager->button(2)->text(), QStringLiteral("Downloaded"));
    EXPECT_EQ(page(0)->downloadTableView()->numberOfSections(), 0);
    EXPECT_EQ(page(2)->downloadTableView()->numberOfSections(), 0);
    // barTitle is expected to give the finished page's title for 7 as well.
    EXPECT_EQ(DownloadingPagingViewController::barTitle(7), QStringLiteral("Downloaded"));
    // Behind the buttons, the pagers' shared strip in "PrimaryColorLighter".
    auto *strip = tester.find<HeaderPagerButtons>(QStringLiteral("headerTabmanButtons"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    // Only DrawWindowBackground is passed, so child buttons are not drawn. The centre pixel is
    // then the strip's own background over a transparent start.
    QImage drawn(strip->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    strip->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), appColor(AppColor::primaryLighter));
}

TEST_F(DownloadsScreenTest, RunningFilmShowsProgressPausesResumesAndMovesToTheFinishedPage)
{
    // The video is 2 MiB sent in 32 KiB chunks every 10 ms, which is about 64 chunks and 640 ms.
    // That leaves time to see progress, pause and resume before it ends.
    server.serve("/video.mp4", {.bytes = randomBytes(2 * 1024 * 1024, 3), .chunkBytes = 32 * 1024, .intervalMs = 10});
    server.serve("/poster.png", {.bytes = "PNG"});
    auto item = filmItem("Big Film");
    start(item);
    settle();
    ASSERT_EQ(rows<DownloadCell>(0).size(), 1);
    DownloadCell *row = rows<DownloadCell>(0).front();
    EXPECT_EQ(row->movieNameLabel()->text(), QStringLiteral("Big Film"));
    ASSERT_EQ(row->itemViews().size(), 1);
    EXPECT_FALSE(row->itemViews().front()->playPauseDownloadButton()->isVisible()); // a film uses the row's buttons
    EXPECT_EQ(rows<DownloadCell>(1).size(), 0);

    // Waiting for more than 5% means bytes have really arrived before the screenshot and the
    // pause.
    ASSERT_TRUE(waitUntil([&] { return row->itemViews().front()->progressView()->progress() > 0.05f; }));
    tester.screenshot("downloads_running_en");
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    EXPECT_EQ(item->state(), DownloadItemState::paused);
    // Pausing from the row's button pauses the whole group, which the group's flag records.
    EXPECT_TRUE(group(item)->isAllDownloadPause);
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("playDownload"));
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    EXPECT_EQ(item->state(), DownloadItemState::downloading);
    server.file("/video.mp4").chunkBytes = 0;

    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    settle();
    // Once finished, the film leaves the running page and the manager's list, and appears as one
    // row on the finished page.
    EXPECT_EQ(page(0)->downloadTableView()->numberOfSections(), 0);
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    show(2);
    ASSERT_EQ(rows<DownloadedCell>(2).size(), 1);
    EXPECT_EQ(rows<DownloadedCell>(2).front()->movieTitleLabel()->text(), QStringLiteral("Big Film"));
}

// The poster a download stored is the application's own picture: the finished page shows it.
TEST_F(DownloadsScreenTest, AFinishedFilmShowsTheStoredPoster)
{
    const QDir folder(documents.path());
    // An 8x8 blue PNG plus a one-byte video, stored as file URL text, stand for what a download
    // leaves behind.
    QImage stored(8, 8, QImage::Format_ARGB32);
    stored.fill(Qt::blue);
    ASSERT_TRUE(stored.save(folder.filePath(QStringLiteral("P.png")), "PNG"));
    QFile video(folder.filePath(QStringLiteral("F.mp4")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("x");
    video.close();
    DownloadedMovie film;
    film.movieId = 1;
    film.movieTitle = QStringLiteral("Stored Film");
    film.movieURL = download::fileUrlText(QUrl::fromLocalFile(video.fileName()));
    film.moviePosterURL = download::fileUrlText(QUrl::fromLocalFile(folder.filePath(QStringLiteral("P.png"))));
    ASSERT_TRUE(store.store().add(film));
    show(2);
    ASSERT_EQ(rows<DownloadedCell>(2).size(), 1);
    const auto *poster = rows<DownloadedCell>(2).front()->posterImageView();
    // The poster is loaded after the row is built, so the test waits for an image before sampling
    // its first pixel.
    ASSERT_TRUE(waitUntil([&] { return !poster->image().isNull(); }));
    EXPECT_EQ(poster->image().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(DownloadsScreenTest, FailedFilmShowsARetryOnItsRowThatWorksInOneTap)
{
    // A 404 answer makes the item fail rather than finish.
    server.serve("/video.mp4", {.bytes = "video", .status = 404});
    auto item = filmItem("Broken");
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::failed));
    settle();
    ASSERT_EQ(rows<DownloadCell>(0).size(), 1);
    DownloadCell *row = rows<DownloadCell>(0).front();
    DownloadItemView *view = row->itemViews().front();
    EXPECT_EQ(view->downloadSpeedLabel()->text(), QStringLiteral("Download failed"));
    // A failed item stays in the manager's running list, so its row stays with a retry image on
    // the row's button.
    EXPECT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u); // not taken for done
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("retryDownload"));
    EXPECT_TRUE(row->playPauseDownloadButton()->isVisible());
    tester.screenshot("downloads_failed_film_en");

    // The server is given a good file before the retry tap, so the retried download can succeed.
    server.serve("/video.mp4", {.bytes = randomBytes(1024 * 1024, 9), .chunkBytes = 16 * 1024, .intervalMs = 10});
    ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    EXPECT_EQ(item->state(), DownloadItemState::downloading);
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("pauseDownload"));
    EXPECT_NE(view->downloadSpeedLabel()->text(), QStringLiteral("Download failed"));
    server.file("/video.mp4").chunkBytes = 0;
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(DownloadsScreenTest, ADownloadThatEndedUnheardLeavesTheRunningListOnReturnToTheForeground)
{
    server.serve("/video.mp4", {.bytes = randomBytes(256 * 1024, 8), .chunkBytes = 16 * 1024, .intervalMs = 10});
    server.serve("/poster.png", {.bytes = "PNG"});
    auto item = filmItem("Away Film");
    start(item);
    settle();
    ASSERT_EQ(rows<DownloadCell>(0).size(), 1);
    {
        // As while the application was away: neither the row nor the lists hear the end.
        item->completionStateChanged = nullptr;
        const QSignalBlocker unheard(&DownloadManager::shared());
        ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
        settle();
    }
    ASSERT_EQ(records().size(), 1u);
    // The record was stored, yet the running row and the manager's entry remain, since nothing
    // heard the end.
    EXPECT_EQ(rows<DownloadCell>(0).size(), 1);
    EXPECT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);

    // Going inactive changes nothing; coming back takes the finished film off the running list.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_TRUE(DownloadManager::shared().arrayOfDownloadItems.empty());
    EXPECT_EQ(rows<DownloadCell>(0).size(), 0);
    show(2);
    ASSERT_EQ(rows<DownloadedCell>(2).size(), 1);
    EXPECT_EQ(rows<DownloadedCell>(2).front()->movieTitleLabel()->text(), QStringLiteral("Away Film"));
}

TEST_F(DownloadsScreenTest, PausingAnEpisodeSparesSameNamedEpisodesOfOtherSeries)
{
    server.serve("/a.mp4", {.bytes = randomBytes(4 * 1024 * 1024, 4), .chunkBytes = 16 * 1024, .intervalMs = 20});
    server.serve("/b.mp4", {.bytes = randomBytes(4 * 1024 * 1024, 5), .chunkBytes = 16 * 1024, .intervalMs = 20});
    // Two series with the same season and episode names, told apart by their ids (1 and 10, 2 and
    // 20).
    auto a = episodeItem("Alpha", 1, 10, "Season 1", "Episode 1", "/a.mp4");
    auto b = episodeItem("Beta", 2, 20, "Season 1", "Episode 1", "/b.mp4");
    start(a);
    start(b);
    show(1);
    const auto series = rows<DownloadCell>(1);
    ASSERT_EQ(series.size(), 2);
    // The row order is not assumed; the view is taken from whichever row belongs to "Alpha".
    DownloadItemView *first = series[0]->didReceivedDownloadItems()->movieTitle == "Alpha" ? series[0]->itemViews()[0]
                                                                                           : series[1]->itemViews()[0];
    EXPECT_EQ(first->episodeNameLabel()->text(), QStringLiteral("Season 1-Episode 1"));
    QTest::mouseClick(first->playPauseDownloadButton(), Qt::LeftButton);
    EXPECT_EQ(a->state(), DownloadItemState::paused);
    EXPECT_EQ(b->state(), DownloadItemState::downloading);
    EXPECT_EQ(first->playPauseImage(), QStringLiteral("playDownload"));
    // Both are cancelled so no transfer outlives the test.
    a->cancel();
    b->cancel();
}

TEST_F(DownloadsScreenTest, GroupDeleteConfirmsAndDeletesTheGroupTappedEvenAfterTheRowChanged)
{
    server.serve("/video.mp4", {.bytes = randomBytes(1024 * 1024, 6), .chunkBytes = 8 * 1024, .intervalMs = 20});
    auto first = filmItem("First");
    start(first);
    settle();
    ASSERT_TRUE(tester.tap("groupDeleteButton"));
    const auto alerts = presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    // The alert is raised for "First"; what follows changes the rows under it before the answer.
    EXPECT_EQ(alerts.front()->message(), QStringLiteral("Are you sure you want to delete First"));
    // Meanwhile another download starts and the rows are rebuilt.
    auto second = filmItem("Second");
    auto group = std::make_shared<DownloadItems>();
    group->arrayOfDownloadItem.push_back(second);
    group->movieTitle = "Second";
    // The new group goes in front, so "First" no longer sits at the index it had when tapped.
    DownloadManager::shared().arrayOfDownloadItems.insert(DownloadManager::shared().arrayOfDownloadItems.begin(), group);
    second->startDownload();
    page(0)->reloadTable();
    // The button is found by title rather than by a fixed index. The delete must hit the group
    // tapped, not the row now at that place.
    tapAlertButton(tester, alerts.front(), alertButtonTitles(alerts.front()).indexOf("DELETE"));
    EXPECT_EQ(first->state(), DownloadItemState::cancelled);
    EXPECT_EQ(second->state(), DownloadItemState::downloading);
    ASSERT_EQ(DownloadManager::shared().arrayOfDownloadItems.size(), 1u);
    EXPECT_EQ(DownloadManager::shared().arrayOfDownloadItems.front()->movieTitle, QStringLiteral("Second"));
    second->cancel();
}

class FinishedPageTest : public DownloadsScreenTest {
public:
    void SetUp() override
    {
        DownloadsScreenTest::SetUp();
        storeTitles();
        show(2);
    }

protected:
protected:
    // Returns the plain path; the film wraps it in file URL text, while episodes store it bare.
    QString file(const QString &name)
    {
        QFile out(QDir(documents.path()).filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
        return out.fileName();
    }
    // The store then holds, in order, the film, Alpha and Beta, each series with "Season 1"
    // episodes 1 and 2. Tests index rows in that order.
    void storeTitles()
    {
        DownloadedMovie film;
        film.movieId = 1;
        film.movieTitle = "Stored Film";
        film.movieURL = download::fileUrlText(QUrl::fromLocalFile(file("F.mp4")));
        ASSERT_TRUE(store.store().add(film));
        for (const char *series : {"Alpha", "Beta"}) {
            DownloadedMovie season;
            season.movieTitle = QString::fromLatin1(series);
            season.IsSeries = true;
            season.seasonTitle = "Season 1";
            for (const char *episode : {"Episode 1", "Episode 2"}) {
                DownloadedEpoisode e;
                e.seasonTitle = "Season 1";
                e.episodeTitle = QString::fromLatin1(episode);
                e.episodeURL = file(QStringLiteral("%1-%2.mp4").arg(series, episode));
                season.episodes.push_back(e);
            }
            ASSERT_TRUE(store.store().add(season));
        }
    }
};

class ArabicFinishedPageTest : public FinishedPageTest {
protected:
    QString language() const override { return QStringLiteral("ar"); }
};

TEST_F(FinishedPageTest, ListsFilmsAndSeasonsWithTheirEpisodeLines)
{
    const auto list = rows<DownloadedCell>(2);
    ASSERT_EQ(list.size(), 3);
    // The film row has no episode lines; Alpha has two, whose titles join season and episode with
    // " - ".
    EXPECT_EQ(list[0]->episodeViews().size(), 0);
    ASSERT_EQ(list[1]->episodeViews().size(), 2);
    EXPECT_EQ(list[1]->episodeViews()[1]->titleEpisodeLabel()->text(), QStringLiteral("Season 1 - Episode 2"));
    EXPECT_FALSE(list[1]->seasonTitleLabel()->isVisible());
    // The season row must grow to fit its episode lines, so it is taller than the film row.
    EXPECT_GT(list[1]->height(), list[0]->height());
    tester.screenshot("downloads_finished_en");
}

TEST_F(FinishedPageTest, TappingAFilmOrAnEpisodePlaysItOfflineButNotASeasonRow)
{
    auto *table = page(2)->downloadTableView();
    // Selecting index path {1, 0}, Alpha's season row, must push no player: the stack stays at one
    // controller.
    page(2)->downloadDataSource().didSelectRow(table, ui::IndexPath{1, 0});
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1);

    page(2)->downloadDataSource().didSelectRow(table, ui::IndexPath{0, 0});
    settle();
    // Selecting the film pushes a player set to play the local F.mp4 offline. It is popped before
    // the next check.
    auto *player = dynamic_cast<VideoPlayerViewController *>(nav->topViewController());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->playingOfflineMovieViewModel.has_value());
    EXPECT_EQ(player->playingOfflineMovieViewModel->localFileName(), QDir(documents.path()).filePath("F.mp4"));
    nav->popViewController(false);
    settle();

    // Row 2 is Beta, so its first episode line must play Beta's file, not Alpha's file of the same
    // name.
    QTest::mouseClick(rows<DownloadedCell>(2)[2]->episodeViews()[0], Qt::LeftButton);
    settle();
    player = dynamic_cast<VideoPlayerViewController *>(nav->topViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playingOfflineMovieViewModel->localFileName(), QDir(documents.path()).filePath("Beta-Episode 1.mp4"));
}

TEST_F(FinishedPageTest, DeletingAnEpisodeAsksAndRemovesItFromItsOwnSeasonOnly)
{
    QTest::mouseClick(rows<DownloadedCell>(2)[1]->episodeViews()[0]->deleteButton(), Qt::LeftButton);
    auto alerts = presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.front()->title(), QStringLiteral("Delete Episode"));
    EXPECT_EQ(alertButtonTitles(alerts.front()), (QStringList{"Delete", "Cancel"}));
    // Button 0 is "Delete". Only Alpha's first episode and file go; Beta keeps both episodes and
    // its same-named file.
    tapAlertButton(tester, alerts.front(), 0);
    const auto stored = records();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].episodes.size(), 1u);
    EXPECT_EQ(stored[2].episodes.size(), 2u);
    EXPECT_FALSE(QFile::exists(QDir(documents.path()).filePath("Alpha-Episode 1.mp4")));
    EXPECT_TRUE(QFile::exists(QDir(documents.path()).filePath("Beta-Episode 1.mp4")));
    EXPECT_EQ(rows<DownloadedCell>(2)[1]->episodeViews().size(), 1);
}

TEST_F(FinishedPageTest, DeletingAFilmAsksThenRemovesRecordAndFileAndCancelKeepsThem)
{
    QTest::mouseClick(rows<DownloadedCell>(2)[0]->trashButton(), Qt::LeftButton);
    auto alerts = presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.front()->title(), QStringLiteral("Delete Movie"));
    EXPECT_EQ(alerts.front()->message(), QStringLiteral("Are you sure to delete this Stored Film"));
    // Button 1 is "Cancel": all three records stay. The second attempt then answers 0 and removes
    // the film's record, file and row.
    tapAlertButton(tester, alerts.front(), 1);
    EXPECT_EQ(records().size(), 3u);

    QTest::mouseClick(rows<DownloadedCell>(2)[0]->trashButton(), Qt::LeftButton);
    alerts = presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    tapAlertButton(tester, alerts.front(), 0);
    EXPECT_EQ(records().size(), 2u);
    EXPECT_FALSE(QFile::exists(QDir(documents.path()).filePath("F.mp4")));
    EXPECT_EQ(rows<DownloadedCell>(2).size(), 2);
}

TEST_F(ArabicFinishedPageTest, BarIsTranslatedAndRowsStayLeftToRight)
{
    tester.screenshot("downloads_finished_ar");
    EXPECT_EQ(pager->button(0)->text(), QStringLiteral("أفلام"));
    // The pager's button font follows the Arabic theme font at size 16.
    EXPECT_EQ(pager->buttonSettings().font.family(), themeFont(QString::fromLatin1(fonts::kArabic), 16).family());
    EXPECT_EQ(rows<DownloadedCell>(2).front()->layoutDirection(), Qt::LeftToRight);
    // The rows keep left-to-right layout in Arabic, so the poster stays left of the trash button.
    EXPECT_LT(rows<DownloadedCell>(2).front()->posterImageView()->x(),
              rows<DownloadedCell>(2).front()->trashButton()->x());
}

} // namespace
} // namespace lumo::test
