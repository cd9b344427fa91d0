/*
 * Tests the actions that start film and episode downloads. Each action returns a banner with a
 * title, a subtitle and a started flag, and on start registers a group in DownloadManager's shared
 * registry. The fixture serves a video one byte per second, so started transfers stay in the
 * downloading state while a test checks refusals. Tear-down cancels every registered item before
 * the base fixture's own tear-down. The cases cover refusal by id for running and stored
 * downloads, grouping episodes by series and season, and restarting failed items.
 */
#include "downloads/actions/DownloadActions.h"
#include "downloads/support/DownloadFixture.h"

namespace lumo::test {
namespace {

class DownloadActionsTest : public DownloadFixture {
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        // Five bytes at one byte per 1000 ms keeps each transfer running throughout a test, so
        // "currently in downloading" is always observable.
        server.serve("/video.mp4", {.bytes = "video", .chunkBytes = 1, .intervalMs = 1000});
    }
    void TearDown() override
    {
        // Every item in every group is cancelled first, so no transfer is left writing once the
        // base fixture tears down.
        for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
            for (const auto &item : group->arrayOfDownloadItem)
                item->cancel();
        DownloadFixture::TearDown();
    }
    // A film request carries the id, the title, an empty text, and a quality whose first address
    // is the served video.
    FilmDownloadRequest film(qint64 id, const QString &title)
    {
        return {id, title, QString(), {server.url("/video.mp4").toString(), QString(), QString()}};
    }
    // The season label is built as "Season N" from the number. Refusal subtitles quote it, as in
    // "Show - Season 1 - E2".
    EpisodeDownloadRequest episode(qint64 id, const QString &series, qint64 season, const QString &episodeName)
    {
        return {id, series, QString(), season, QStringLiteral("Season %1").arg(season), episodeName,
                {server.url("/video.mp4").toString(), QString(), QString()}};
    }
    // Stores a finished download record directly and fails the test if the store refuses it.
    void keep(DownloadedMovie record) { ASSERT_TRUE(store.store().add(record)); }
    std::vector<std::shared_ptr<DownloadItems>> &registry() { return DownloadManager::shared().arrayOfDownloadItems; }
};

// The first call starts one non-series group whose single item is downloading. The repeat with the
// same id is refused and registers nothing new.
TEST_F(DownloadActionsTest, FilmStartsOnceAndIsRefusedWhileRunning)
{
    const DownloadBanner started = downloadFilm(film(7, "Heat"));
    EXPECT_TRUE(started.started);
    EXPECT_EQ(started.title, QStringLiteral("Start downloading"));
    EXPECT_EQ(started.subtitle, QStringLiteral("The Heat start downloading, you can find it on the download screen"));
    ASSERT_EQ(registry().size(), 1u);
    EXPECT_FALSE(registry()[0]->isSeries);
    EXPECT_EQ(registry()[0]->arrayOfDownloadItem[0]->state(), DownloadItemState::downloading);

    const DownloadBanner again = downloadFilm(film(7, "Heat"));
    EXPECT_FALSE(again.started);
    EXPECT_EQ(again.subtitle, QStringLiteral("This Heat currently in downloading"));
    EXPECT_EQ(registry().size(), 1u);
}

// Stored records are matched by id and kind. Film 7 is refused as already downloaded. Film 8
// shares the title and starts. Film 10 has the same title as stored series 9 and also starts, so
// two new groups are registered.
TEST_F(DownloadActionsTest, StoredFilmIsRefusedByIdNotByTitle)
{
    DownloadedMovie stored;
    stored.movieId = 7;
    stored.movieTitle = "Heat";
    keep(stored);
    DownloadedMovie series; // a series that happens to share a film's name
    series.movieId = 9;
    series.movieTitle = "Twins";
    series.IsSeries = true;
    series.episodes.push_back({});
    keep(series);

    const DownloadBanner refused = downloadFilm(film(7, "Heat"));
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(refused.subtitle, QStringLiteral("This Heat already downloaded"));
    EXPECT_TRUE(downloadFilm(film(8, "Heat")).started);   // another film with the same name
    EXPECT_TRUE(downloadFilm(film(10, "Twins")).started); // a film named like a stored series
    EXPECT_EQ(registry().size(), 2u);
}

// Episodes of series 5, season 1 share the first group, in the order started. Season 2 opens a
// second group labelled "Season 2". Asking again for season 1's E2 while it runs is refused.
TEST_F(DownloadActionsTest, EpisodesOfOneSeasonShareAGroupAndAnotherSeasonStartsOne)
{
    EXPECT_TRUE(downloadEpisode(episode(5, "Show", 1, "E1")).started);
    EXPECT_TRUE(downloadEpisode(episode(5, "Show", 1, "E2")).started);
    EXPECT_TRUE(downloadEpisode(episode(5, "Show", 2, "E1")).started);
    ASSERT_EQ(registry().size(), 2u);
    ASSERT_EQ(registry()[0]->arrayOfDownloadItem.size(), 2u);
    EXPECT_EQ(registry()[0]->arrayOfDownloadItem[1]->episodeTitle, QStringLiteral("E2"));
    EXPECT_EQ(registry()[1]->seasonTitle, QStringLiteral("Season 2"));

    const DownloadBanner again = downloadEpisode(episode(5, "Show", 1, "E2"));
    EXPECT_FALSE(again.started);
    EXPECT_EQ(again.subtitle, QStringLiteral("This Show - Season 1 - E2 currently in downloading"));
}

// The stored season of series 5 holds E1, so that request is refused. Series 6 with the same names
// starts its first group. A film with id 6 gets its own second group. The later episode of series
// 6 joins the series group, which then holds two items, and never the film's group.
TEST_F(DownloadActionsTest, EpisodeChecksKeepToTheirOwnSeriesAndNeverJoinAFilm)
{
    DownloadedMovie season;
    season.movieId = 5;
    season.movieTitle = "Show";
    season.IsSeries = true;
    season.seasonId = 1;
    season.seasonTitle = "Season 1";
    DownloadedEpoisode stored;
    stored.episodeTitle = "E1";
    season.episodes.push_back(stored);
    keep(season);

    const DownloadBanner refused = downloadEpisode(episode(5, "Show", 1, "E1"));
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(refused.subtitle, QStringLiteral("This Show - Season 1 - E1 already downloaded"));
    // Another series whose season and episode carry the same names.
    EXPECT_TRUE(downloadEpisode(episode(6, "Show", 1, "E1")).started);

    ASSERT_TRUE(downloadFilm(film(6, "Show")).started);
    EXPECT_TRUE(downloadEpisode(episode(6, "Show", 1, "E2")).started);
    ASSERT_EQ(registry().size(), 2u);
    EXPECT_EQ(registry()[0]->arrayOfDownloadItem.size(), 2u);
    EXPECT_EQ(registry()[1]->arrayOfDownloadItem.size(), 1u); // the film's own group
}

// Four combinations of film or episode and same or other address. A 404 makes the first item fail.
// Asking again with the same address restarts that same item. Another address replaces it and
// leaves it cancelled. Either way the registry keeps one group with one item.
TEST_F(DownloadActionsTest, AFailedDownloadIsNotTakenForRunningAndStartsAgain)
{
    struct Case {
        const char *name;
        // A loader is built for one Movie on an empty view model and the fill step is applied to
        // it. Because the model is returned by value, each table case gets a fresh model and no
        // state is shared between cases.
        bool episode;
        bool otherQuality;
    };
    for (const Case &c : {Case{"film, same quality", false, false}, Case{"film, another quality", false, true},
                          Case{"episode, same quality", true, false}, Case{"episode, another quality", true, true}}) {
        SCOPED_TRACE(c.name);
        // The registry is cleared at the start of each case, so index 0 is always this case's
        // group.
        DownloadManager::shared().reset();
        server.serve("/flaky.mp4", {.bytes = "video", .status = 404});
        auto request = [&](const QString &path) {
            const DownloadQuality quality{server.url(path).toString(), QString(), QString()};
            if (c.episode) {
                EpisodeDownloadRequest e = episode(5, "Show", 1, "E1");
                e.quality = quality;
                return downloadEpisode(e);
            }
            FilmDownloadRequest f = film(7, "Heat");
            f.quality = quality;
            return downloadFilm(f);
        };
        ASSERT_TRUE(request("/flaky.mp4").started);
        ASSERT_EQ(registry().size(), 1u);
        const auto failed = registry()[0]->arrayOfDownloadItem.at(0);
        ASSERT_TRUE(waitUntil([&] { return failed->state() == DownloadItemState::failed; }));

        // From here the address is served slowly, so the restarted item is still downloading when
        // it is checked and when the third request is refused.
        server.serve("/flaky.mp4", {.bytes = "video", .chunkBytes = 1, .intervalMs = 1000});
        const DownloadBanner again = request(c.otherQuality ? "/video.mp4" : "/flaky.mp4");
        EXPECT_TRUE(again.started);
        EXPECT_EQ(again.title, QStringLiteral("Start downloading"));
        ASSERT_EQ(registry().size(), 1u);
        ASSERT_EQ(registry()[0]->arrayOfDownloadItem.size(), 1u);
        const auto now = registry()[0]->arrayOfDownloadItem[0];
        EXPECT_EQ(now->state(), DownloadItemState::downloading);
        EXPECT_EQ(now == failed, !c.otherQuality); // the same video continues, another one replaces it
        EXPECT_EQ(now->movieURL, server.url(c.otherQuality ? "/video.mp4" : "/flaky.mp4").toString());
        if (c.otherQuality) {
            EXPECT_EQ(failed->state(), DownloadItemState::cancelled);
        }
        EXPECT_FALSE(request(c.otherQuality ? "/video.mp4" : "/flaky.mp4").started); // running now: refused
        now->cancel();
    }
}

} // namespace
} // namespace lumo::test
