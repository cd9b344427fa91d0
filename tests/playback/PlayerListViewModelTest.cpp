// The playlist against the local content service: requests, next and previous, quality choice.
#include "playback/player/PlayerListViewModel.h"
#include "playback/support/PlaybackSandbox.h"

#include "core/network/NetworkEngine.h"
#include "playback/settings/MovieManager.h"
#include "support/Wait.h"

#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

class PlayerListViewModelTest : public PlaybackSandbox {
protected:
    Movie fetchTitle(qint64 id)
    {
        std::optional<Result<Movie>> reply;
        NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{id}, [&](Result<Movie> r) { reply = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        EXPECT_TRUE(reply && *reply);
        return reply && *reply ? reply->value() : Movie{};
    }
    /// The query of every media-information request the service got, in order.
    QList<QJsonObject> mediaRequests() const
    {
        QList<QJsonObject> out;
        for (const QJsonValue &entry : sandbox->requestLog())
            if (entry[QStringLiteral("path")].toString().endsWith(QStringLiteral("getSingle")))
                out.append(entry[QStringLiteral("query")].toObject());
        return out;
    }
    bool waitForReplies(const int &count, int expected)
    {
        return waitUntil([&] { return count >= expected; });
    }
    std::pair<bool, bool> nextPrev() const
    {
        return {MovieManager::shared().isNextButtonEnabled(), MovieManager::shared().isPrevButtonEnabled()};
    }
};

TEST_F(PlayerListViewModelTest, AFilmAsksForItsIdAndPlaysQualitiesCountedFromTheEnd)
{
    MovieViewModel title;
    title.movie = fetchTitle(1);
    ASSERT_TRUE(sandbox->control({{"clear_log", true}}).status == 200);
    PlayerListViewModel playlist = PlayerListViewModel::film(title);
    EXPECT_EQ(nextPrev(), std::make_pair(false, false));
    int replies = 0;
    playlist.setCompletion([&] { ++replies; });
    ASSERT_TRUE(waitForReplies(replies, 1));

    const QList<QJsonObject> asked = mediaRequests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][QStringLiteral("id")].toString(), QStringLiteral("1"));
    EXPECT_EQ(asked[0][QStringLiteral("season")].toString(), QString());
    EXPECT_EQ(asked[0][QStringLiteral("key")].toString(), QString());

    const struct {
        qint64 index;
        const char *quality;
    } cases[] = {{0, "480p"}, {1, "360p"}, {2, "240p"}, {7, "240p"}, {-3, "480p"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<PlayerViewModel> playing = playlist.makePlayerViewModel(c.index);
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->quality.type, QString::fromLatin1(c.quality));
        EXPECT_EQ(playing->movieTitle, title.movie->title.value_or(QString()));
        EXPECT_TRUE(playing->isMovie);
        EXPECT_EQ(playing->positionTitle, QStringLiteral("title:1"));
        EXPECT_EQ(playing->isFamilyModeEnabled, 1) << "title 1 has family-mode cuts";
        EXPECT_EQ(playing->skipBegins(), std::vector<double>{}) << "the screen hands the media information over";
    }
}

TEST_F(PlayerListViewModelTest, EpisodesMoveWithinTheSeasonAndPublishNextAndPrevious)
{
    const Movie series = fetchTitle(61);
    ASSERT_TRUE(series.seasons && !series.seasons->empty());
    const Movie::MovieSeason season = series.seasons->front();
    const auto &episodes = season.episodeList();
    const qint64 n = qint64(episodes.size());
    ASSERT_GE(n, 3);
    ASSERT_TRUE(sandbox->control({{"clear_log", true}}).status == 200);

    PlayerListViewModel playlist = PlayerListViewModel::episode(series, season, 0);
    int replies = 0;
    playlist.setCompletion([&] { ++replies; });
    EXPECT_EQ(nextPrev(), std::make_pair(true, false));
    ASSERT_TRUE(waitForReplies(replies, 1));
    EXPECT_EQ(playlist.makePlayerViewModel(0)->movieTitle,
              series.title.value_or(QString()) + " - " + season.name() + " - " + episodes[0].label());

    playlist.previousEpisode();  // at the first: nothing is sent
    EXPECT_EQ(playlist.episodeIndex(), 0);
    playlist.nextEpisode();
    EXPECT_EQ(nextPrev(), std::make_pair(true, true));
    ASSERT_TRUE(waitForReplies(replies, 2));
    for (qint64 k = 2; k < n; ++k) {
        playlist.nextEpisode();
        ASSERT_TRUE(waitForReplies(replies, int(k) + 1));
    }
    EXPECT_EQ(playlist.episodeIndex(), n - 1);
    EXPECT_EQ(nextPrev(), std::make_pair(false, true));
    playlist.nextEpisode();  // at the last: nothing is sent
    drainEvents();

    const QList<QJsonObject> asked = mediaRequests();
    ASSERT_EQ(asked.size(), n);
    for (qint64 k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(asked[k][QStringLiteral("id")].toString(), QStringLiteral("61"));
        EXPECT_EQ(asked[k][QStringLiteral("season")].toString(), QString::number(season.idOrZero()));
        EXPECT_EQ(asked[k][QStringLiteral("key")].toString(), episodes[size_t(k)].mediaKey()) << "the key is the episode's title";
    }
    const std::optional<PlayerViewModel> last = playlist.makePlayerViewModel(0);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->mediaUrl().contains(episodes.back().mediaKey()));
    EXPECT_FALSE(last->isMovie);
    EXPECT_EQ(last->isSkipIntroEnabled, 1);
}

TEST_F(PlayerListViewModelTest, AFailedReplyKeepsTheLastInformationAndRunsOnlyTheFailure)
{
    MovieViewModel title;
    title.movieIdParameter = 2;
    PlayerListViewModel playlist = PlayerListViewModel::film(title);
    int replies = 0, failures = 0;
    playlist.setCompletion([&] { ++replies; });
    playlist.setFailure([&](NetworkError) { ++failures; });
    ASSERT_TRUE(waitForReplies(replies, 1));
    const MovieInfoPtr first = playlist.movieInfo();

    DefaultsStore::standard().setValue(QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1/"));
    playlist.fetchMovieInfo();
    ASSERT_TRUE(waitForReplies(failures, 1));
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(playlist.movieInfo(), first);
    EXPECT_TRUE(playlist.makePlayerViewModel(0));
}

TEST_F(PlayerListViewModelTest, OnlyTheNewestRequestsReplyCounts)
{
    const Movie series = fetchTitle(62);
    ASSERT_TRUE(series.seasons && !series.seasons->empty());
    PlayerListViewModel playlist = PlayerListViewModel::episode(series, series.seasons->front(), 0);
    int replies = 0;
    playlist.setCompletion([&] { ++replies; });
    playlist.nextEpisode();
    playlist.nextEpisode();
    ASSERT_TRUE(waitUntil([&] { return !playlist.isFetching(); }));
    drainEvents();
    EXPECT_EQ(replies, 1);
    const QString key = series.seasons->front().episodeList()[2].mediaKey();
    EXPECT_TRUE(playlist.makePlayerViewModel(0)->mediaUrl().contains(key));
}

} // namespace
