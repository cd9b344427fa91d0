// Offline playback from stored download records.
#include "core/network/ConsoleLog.h"
#include "core/support/ScopedDefaults.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"
#include "playback/settings/MovieManager.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

DownloadedMovie season(int episodes)
{
    DownloadedMovie movie;
    movie.IsSeries = true;
    movie.movieTitle = QStringLiteral("Desert Winds");
    movie.seasonTitle = QStringLiteral("Season 1");
    for (int k = 1; k <= episodes; ++k) {
        DownloadedEpoisode e;
        e.episodeURL = QStringLiteral("file:///docs/e%1.mp4").arg(k);
        e.episodeSRTURL = QStringLiteral("file:///docs/e%1.srt").arg(k);
        e.episodeTitle = QStringLiteral("Episode %1").arg(k);
        movie.episodes.push_back(e);
    }
    return movie;
}

std::pair<bool, bool> nextPrev()
{
    return {MovieManager::shared().isNextButtonEnabled(), MovieManager::shared().isPrevButtonEnabled()};
}

TEST(OfflineModelTest, AFilmPlaysItsOneFile)
{
    test::ScopedDefaults defaults;
    DownloadedMovie film;
    film.movieTitle = QStringLiteral("The Silent River");
    film.movieURL = QStringLiteral("file:///docs/a.mp4");
    PlayingOfflineMovieViewModel model(film);
    for (const qint64 index : {0, 1}) {  // High asks for the last index of a one-entry list
        const auto playing = model.makePlayerViewModel(index);
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->mediaUrl(), QStringLiteral("file:///docs/a.mp4"));
        EXPECT_EQ(playing->movieTitle, QStringLiteral("The Silent River"));
        EXPECT_TRUE(playing->isMovie);
        EXPECT_FALSE(playing->quality.srt.value_or(QString()).size()) << "no subtitle file stored";
    }
}

TEST(OfflineModelTest, EpisodesStepThroughTheStoredFiles)
{
    test::ScopedDefaults defaults;
    QStringList console;
    console::setSink([&](const QString &line) { console << line; });
    PlayingOfflineMovieViewModel model(season(5), season(5).episodes[2]);
    const auto third = model.makePlayerViewModel(0);
    ASSERT_TRUE(third);
    EXPECT_EQ(model.episodeIndex(), 2);
    EXPECT_EQ(third->movieTitle, QStringLiteral("Desert Winds - Season 1 - Episode 3"));
    EXPECT_EQ(nextPrev(), std::make_pair(true, true));

    model.nextEpisode();
    EXPECT_EQ(console, QStringList{QStringLiteral("4 3")});
    EXPECT_EQ(model.makePlayerViewModelForCurrentEpisode()->movieTitle, QStringLiteral("Desert Winds - Season 1 - E4"));
    model.nextEpisode();
    EXPECT_EQ(nextPrev(), std::make_pair(false, true));
    model.nextEpisode();
    EXPECT_EQ(model.episodeIndex(), 4);
    EXPECT_EQ(model.makePlayerViewModelForCurrentEpisode()->mediaUrl(), QStringLiteral("file:///docs/e5.mp4"));
    console::setSink({});

    PlayingOfflineMovieViewModel single(season(1), season(1).episodes[0]);
    ASSERT_TRUE(single.makePlayerViewModel(0));
    EXPECT_EQ(nextPrev(), std::make_pair(false, false));

    DownloadedEpoisode missing;
    missing.episodeURL = QStringLiteral("file:///docs/gone.mp4");
    PlayingOfflineMovieViewModel unknown(season(2), missing);
    EXPECT_FALSE(unknown.makePlayerViewModel(0));
}

} // namespace
