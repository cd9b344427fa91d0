// Downloads started where a viewer starts them, the film's details page and a season page, against
// the local content service with its media: the quality menu, the banners, the duplicate checks,
// the download ending in the Downloaded list with its subtitles, and offline play from there.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/seasons/SeasonViewController.h"
#include "details/views/HeaderViews.h"
#include "downloads/engine/DownloadManager.h"
#include "downloads/lists/DownloadViewController.h"
#include "downloads/lists/DownloadedCell.h"
#include "downloads/paging/DownloadingPagingViewController.h"
#include "platform/download/DocumentsFolder.h"
#include "playback/player/VideoPlayerViewController.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/Prerequisite.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo::test {
namespace {

// Title ids in the local content service's catalogue. The tests open details pages by these ids,
// and the expected file names such as t1-240p.mp4 and t61s1e2-480p.mp4 carry them.
constexpr qint64 kFilm = 1;    // "The Silent River"
constexpr qint64 kSeries = 61; // "Desert Winds": season "First" with five episodes

// A file that cannot be opened reads as empty bytes, so a comparison against the sample media
// shows up as a mismatch rather than an error.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored field is first turned into a local path. An absent field, or one with no local path,
// gives empty bytes, just as an unreadable file does.
QByteArray contentsOf(const std::optional<QString> &field)
{
    const auto path = download::localPathOfField(field);
    return path ? fileBytes(*path) : QByteArray();
}

// Runs each test against the details sandbox and a screen. Downloads land in a temporary documents
// folder, the shared download registry starts and ends empty, and the interface language is
// English at both ends.
class TitleDownloadTest : public DetailsSandbox<ScreenFixture> {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the sandbox it creates supplies the base address for
        // the probe variable.
        DetailsSandbox<ScreenFixture>::SetUp();
        media = test::sampleMediaFolder();
        // Every byte comparison below reads the sample media folder, so the test cannot go on
        // without it.
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), test::kSampleMediaMissing);
        useLanguage(QStringLiteral("en")); // whatever an earlier test of this process left
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
        // The documents folder is set before the registry is reset, so the manager starts empty
        // with its files going to this test's own directory.
        download::setDocumentsFolder(documents.path());
        DownloadManager::shared().reset();
    }

    // Banners are cleared and every transfer cancelled before the base tear-down, so no download
    // is still running while the sandbox goes. The registry is reset again afterwards.
    void TearDown() override
    {
        ui::BannerQueue::defaultQueue().removeAll();
        for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
            for (const auto &item : group->arrayOfDownloadItem)
                item->cancel();
        DetailsSandbox<ScreenFixture>::TearDown();
        DownloadManager::shared().reset();
        download::setDocumentsFolder({});
        qunsetenv("LUMO_PROBE_URL");
        useLanguage(QStringLiteral("en"));
    }

    // Language, translations and layout direction are switched together, so strings and direction
    // always agree.
    static void useLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyInterfaceLanguage(code);
        ui::applyLanguageDirection(code);
    }

    /// Waits for the quality menu the last tap asked for; its entries' titles, in order.
    QStringList qualityMenu()
    {
        // Waits up to 20 s. On timeout it returns an empty list, which callers catch with isEmpty
        // or a list comparison.
        if (!waitUntil([&] { return tester.find<ui::ActionMenu>("actionMenu") != nullptr; }, 20000))
            return {};
        // Gives the menu time to finish appearing before its entries are read or a screenshot is
        // taken.
        settle(0.5);
        QStringList titles;
        for (const ui::MenuAction &action : tester.find<ui::ActionMenu>("actionMenu")->actions())
            titles << action.title;
        return titles;
    }

    /// Chooses menu entry `index` and returns the banner it brought (taken off the screen).
    std::optional<std::pair<QString, ui::NotificationBanner::Style>> choose(int index, const QString &screenshot = {})
    {
        // The queue is cleared first so that current() after the tap can only be the banner this
        // choice raised.
        ui::BannerQueue::defaultQueue().removeAll();
        // Menu entries are found by the object name "menuAction" followed by their index. A failed
        // tap gives nullopt.
        if (!tester.tap(QStringLiteral("menuAction%1").arg(index)))
            return std::nullopt;
        settle(0.5);
        ui::NotificationBanner *banner = ui::BannerQueue::defaultQueue().current();
        if (!banner)
            return std::nullopt;
        if (!screenshot.isEmpty())
            tester.screenshot(screenshot);
        // The banner is flattened to "title|subtitle" plus its style, so a test compares it
        // against one Banner pair.
        const auto shown = std::make_pair(banner->title() + QLatin1Char('|') + banner->subtitle(), banner->style());
        ui::BannerQueue::defaultQueue().removeAll();
        return shown;
    }

    // One group per title. A film's group holds one item; a series' group gathers its episodes, as
    // the Arabic test shows.
    static std::vector<std::shared_ptr<DownloadItems>> &registry() { return DownloadManager::shared().arrayOfDownloadItems; }

    /// Waits until nothing is downloading any more.
    static bool waitForRegistryToSettle()
    {
        // True once every item is finished or failed. An empty registry counts as settled at once.
        // The wait is at most 30 s.
        return waitUntil([] {
            for (const auto &group : registry())
                for (const auto &item : group->arrayOfDownloadItem)
                    if (item->state() != DownloadItemState::finished && item->state() != DownloadItemState::failed)
                        return false;
            return true;
        }, 30000);
    }

    QString media;
    // Removed together with the fixture, taking every downloaded file with it.
    QTemporaryDir documents;
};

using Banner = std::pair<QString, ui::NotificationBanner::Style>;
const auto kSuccess = ui::NotificationBanner::Style::Success;
const auto kWarning = ui::NotificationBanner::Style::Warning;

TEST_F(TitleDownloadTest, AFilmFromItsPageIsNeverStartedTwiceEndsInTheDownloadedListAndPlaysOffline)
{
    // The video is held back a while, so that the second tap finds it running.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"media/video/*"}}, {"slow_ms", 1500}}).status, 200);
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);

    ASSERT_TRUE(tester.tap("downloadActionView"));
    EXPECT_EQ(qualityMenu(), (QStringList{"240p", "360p", "480p"}));
    EXPECT_EQ(lastQueryTo("getSingle").value("season").toString(), QString()); // a film asks with no season
    tester.screenshot(QStringLiteral("downloads_quality_menu_en"));
    // Entry 0 is the first quality listed, 240p, which is why the item's address ends in
    // t1-240p.mp4.
    EXPECT_EQ(choose(0, QStringLiteral("downloads_started_banner_en")),
              Banner("Start downloading|The The Silent River start downloading, you can find it on the download screen",
                     kSuccess));
    ASSERT_EQ(registry().size(), 1u);
    ASSERT_FALSE(registry()[0]->isSeries);
    // Held as a shared pointer so its state can still be read after the transfer finishes.
    const std::shared_ptr<DownloadItem> item = registry()[0]->arrayOfDownloadItem.at(0);
    EXPECT_EQ(item->movieId, kFilm);
    EXPECT_TRUE(item->movieURL.endsWith(QLatin1String("/t1-240p.mp4")));

    ASSERT_TRUE(tester.tap("downloadActionView"));
    ASSERT_FALSE(qualityMenu().isEmpty());
    // A different quality (entry 2) chosen while the first download runs still gets the warning.
    // The registry keeps its one group, so the check is made per title, not per quality.
    EXPECT_EQ(choose(2), Banner("Already downloaded|This The Silent River currently in downloading", kWarning));
    EXPECT_EQ(registry().size(), 1u);

    ASSERT_TRUE(waitForRegistryToSettle());
    ASSERT_EQ(item->state(), DownloadItemState::finished);
    // Once the download is finished the store holds one record. Each of its local copies must
    // match the source byte for byte; the poster is only checked for being non-empty.
    const auto stored = objects.store().all<DownloadedMovie>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(contentsOf(stored[0].movieURL), fileBytes(media + "/video/video-240p.mp4"));
    EXPECT_EQ(contentsOf(stored[0].movieSRTURL), fileBytes(media + "/subtitles/subtitles.srt"));
    EXPECT_EQ(contentsOf(stored[0].movieVTTURL), fileBytes(media + "/subtitles/subtitles.vtt"));
    EXPECT_FALSE(contentsOf(stored[0].moviePosterURL).isEmpty());

    ASSERT_TRUE(tester.tap("downloadActionView"));
    ASSERT_FALSE(qualityMenu().isEmpty());
    // After the download has finished, the same title now gets the "already downloaded" wording
    // instead of "currently in downloading".
    EXPECT_EQ(choose(1), Banner("Already downloaded|This The Silent River already downloaded", kWarning));

    // The downloads tab lists it among the finished downloads.
    auto *downloads = new DownloadingPagingViewController;
    nav->pushViewController(downloads, false);
    settle();
    // Page 2 is the one holding the finished downloads. The longer settle lets its table load.
    downloads->moveToPage(2);
    settle(2.5);
    // Only visible rows are counted, so the count matches what a viewer sees.
    QList<DownloadedCell *> finished;
    for (DownloadedCell *row : downloads->arrayOfDownloads().at(2)->downloadTableView()->findChildren<DownloadedCell *>())
        if (row->isVisible())
            finished << row;
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.front()->movieTitleLabel()->text(), QStringLiteral("The Silent River"));

    // With the service answering nothing, a tap plays the film from its own file.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"*"}}}).status, 200);
    QTest::mouseClick(finished.front(), Qt::LeftButton);
    settle();
    auto *player = dynamic_cast<VideoPlayerViewController *>(nav->topViewController());
    ASSERT_NE(player, nullptr);
    // The offline model being set shows the player took the downloaded file; its bytes are then
    // compared with the 240p source.
    ASSERT_TRUE(player->playingOfflineMovieViewModel.has_value());
    EXPECT_EQ(fileBytes(player->playingOfflineMovieViewModel->localFileName()), fileBytes(media + "/video/video-240p.mp4"));
}

TEST_F(TitleDownloadTest, ArabicEpisodeFromItsSeasonPageTakesItsOwnFileAndJoinsItsSeason)
{
    // Arabic is set before the page opens, so the titles used to build the banner name come in
    // that language.
    useLanguage(QStringLiteral("ar"));
    MovieDetailsViewController *details = openDetails(kSeries);
    ASSERT_NE(details, nullptr);
    // On a series this button opens the season pages, which the cast below checks.
    ASSERT_TRUE(tester.tap("playButton"));
    settle();
    auto *seasons = dynamic_cast<SeriesPagingViewController *>(nav->topViewController());
    ASSERT_NE(seasons, nullptr);
    SeasonViewController *page = seasons->episodesViewControllers().front();
    ui::TableView *table = page->seasonTableView();
    // The service names series, seasons and episodes in the interface language.
    const SeasonViewModel &season = page->seasonViewModel;
    // Index 1 is the second episode. value_or gives an empty name if it is absent, and the
    // comparisons further down would then fail.
    const QString second = season.episodeViewModel(1).value_or(EpisodeViewModel{}).displayName();
    // The banner names an episode as series, season and episode joined with " - ".
    const QString name = season.seriesTitle() + " - " + season.seasonTitle() + " - " + second;
    // Rows are zero-based. The lambda gives an empty list when the row has no cell, which the
    // callers' checks report.
    const auto tapDownload = [&](int episode) {
        auto *row = qobject_cast<EpisodeTableViewCell *>(table->cellForRow({episode, 0}));
        if (!row)
            return QStringList();
        QTest::mouseClick(row->downloadButton, Qt::LeftButton);
        return qualityMenu();
    };

    EXPECT_EQ(tapDownload(1), (QStringList{"240p", "360p", "480p"}));
    // Tapping the second row asks for the qualities under that episode's own key.
    EXPECT_EQ(lastQueryTo("getSingle").value("key").toString(), QStringLiteral("t61s1e2"));
    tester.screenshot(QStringLiteral("downloads_quality_menu_ar"));
    // Entry 2 is 480p, which matches the e2-480p file checked below.
    EXPECT_EQ(choose(2, QStringLiteral("downloads_started_banner_ar")),
              Banner("Start downloading|The " + name + " start downloading, you can find it on the download screen",
                     kSuccess));
    ASSERT_FALSE(tapDownload(0).isEmpty());
    // The first episode, at 240p, goes into the same series group rather than a new one.
    EXPECT_EQ(choose(0).value_or(Banner()).second, kSuccess);
    ASSERT_EQ(registry().size(), 1u);
    const auto &items = registry()[0]->arrayOfDownloadItem;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(registry()[0]->isSeries);
    EXPECT_EQ(items[0]->episodeTitle, second);
    // Items keep the order they were started in: the second episode first, then the first.
    EXPECT_TRUE(items[0]->movieURL.endsWith(QLatin1String("/t61s1e2-480p.mp4")));
    EXPECT_TRUE(items[1]->movieURL.endsWith(QLatin1String("/t61s1e1-240p.mp4")));

    ASSERT_TRUE(waitForRegistryToSettle());
    const auto stored = objects.store().all<DownloadedMovie>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].IsSeries);
    EXPECT_EQ(stored[0].seasonTitle, season.seasonTitle());
    ASSERT_EQ(stored[0].episodes.size(), 2u);
    for (const DownloadedEpoisode &episode : stored[0].episodes) {
        // Episodes are matched by title rather than by position, so the stored order is not
        // assumed.
        const bool isSecond = episode.episodeTitle == second;
        EXPECT_EQ(contentsOf(episode.episodeURL),
                  fileBytes(media + (isSecond ? "/video/video-480p.mp4" : "/video/video-240p.mp4")));
        EXPECT_EQ(contentsOf(episode.episodeVTTURL), fileBytes(media + "/subtitles/subtitles.vtt"));
    }
    ASSERT_FALSE(tapDownload(1).isEmpty());
    // Once the episode has finished, any quality chosen for it gets the "already downloaded"
    // warning.
    EXPECT_EQ(choose(0), Banner("Already downloaded|This " + name + " already downloaded", kWarning));
}

TEST_F(TitleDownloadTest, AFailedQualitiesRequestShowsNoMenuAndStartsNothing)
{
    MovieDetailsViewController *details = openDetails(kFilm);
    ASSERT_NE(details, nullptr);
    // The failure is armed after the page opens, so only the qualities request fails and the page
    // itself loads.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"getSingle"}}}).status, 200);
    ASSERT_TRUE(tester.tap("downloadActionView"));
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("getSingle").isEmpty(); }, 20000));
    // The wait lets a menu appear if one was going to, before asserting that none did.
    settle(1.0);
    EXPECT_EQ(tester.find("actionMenu"), nullptr);
    EXPECT_TRUE(registry().empty());
}

} // namespace
} // namespace lumo::test
