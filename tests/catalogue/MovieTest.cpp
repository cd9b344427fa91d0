#include "catalogue/Movie.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

using lumo::Movie;

Movie decodeMovie(const QByteArray &json)
{
    lumo::json::DecodeError error;
    const auto movie = lumo::json::decode<Movie>(json, &error);
    EXPECT_TRUE(movie) << error.toString().toStdString();
    return movie.value_or(Movie{});
}

TEST(Movie, SampleSeriesKeepsEveryNestedRecord)
{
    const Movie m = decodeMovie(lumo::test::catalogueFixture("movie_series.json"));
    EXPECT_EQ(m.id, 41);
    EXPECT_EQ(m.title, QStringLiteral("Northern Lights"));
    EXPECT_EQ(m.family_comment, QStringLiteral("Mild language"));
    EXPECT_EQ(m.views, 1523);
    EXPECT_EQ(m.writer, (lumo::Texts{"D. Omar", "E. Aziz"}));
    EXPECT_TRUE(m.isSeriesTitle());
    EXPECT_TRUE(m.showsScissorButton());

    ASSERT_EQ(m.actorList().size(), 2u);
    EXPECT_EQ(m.actorList()[0].image, QStringLiteral("https://img.example/a/1.jpg"));
    EXPECT_FALSE(m.actorList()[1].image);
    ASSERT_TRUE(m.uploader);
    EXPECT_EQ(m.uploader->username, QStringLiteral("editor"));
    EXPECT_EQ(m.badge(), QStringLiteral("NEW"));

    ASSERT_TRUE(m.comments);
    ASSERT_EQ(m.comments->size(), 2u);
    const auto &first = m.comments->at(0);
    EXPECT_FALSE(first.update_date);
    ASSERT_TRUE(first.user);
    EXPECT_EQ(first.user->idOrZero(), 55);
    EXPECT_EQ(first.user->user_img_full, QStringLiteral("https://img.example/u/55.jpg"));
    EXPECT_EQ(first.writtenAt(), QDateTime(QDate(2021, 4, 3), QTime(8, 15)));
    EXPECT_FALSE(m.comments->at(1).writtenAt()) << "unparsable dates are left to the list to place";
    EXPECT_EQ(m.comments->at(1).user->idOrZero(), 0);

    ASSERT_EQ(m.seasonList().size(), 3u);
    const auto &season = m.seasonList()[0];
    EXPECT_EQ(season.idOrZero(), 410);
    EXPECT_EQ(season.name(), QStringLiteral("Season 1"));
    ASSERT_EQ(season.episodeList().size(), 2u);
    EXPECT_EQ(season.episodeList()[0].fsize, 734003200);
    // The media key and the label shown are different keys of the same episode.
    EXPECT_EQ(season.episodeList()[0].mediaKey(), QStringLiteral("nl-s1e1"));
    EXPECT_EQ(season.episodeList()[0].label(), QStringLiteral("Episode 1"));
    EXPECT_TRUE(m.seasonList()[1].episodes);
    EXPECT_TRUE(m.seasonList()[1].episodes->empty()) << "[] is a present, empty list";
    EXPECT_FALSE(m.seasonList()[2].episodes) << "a season {} has no episode list";
    EXPECT_EQ(m.seasonList()[2].idOrZero(), 0);
}

TEST(Movie, OnlyIdLeavesEverythingElseAbsent)
{
    const Movie m = decodeMovie(R"({"id":12,"Title":"ignored"})");
    EXPECT_EQ(m.id, 12);
    EXPECT_FALSE(m.title);
    EXPECT_EQ(m.name(), QString());
    EXPECT_EQ(m.posterAddress(), QString());
    EXPECT_FALSE(m.genre);
    EXPECT_TRUE(m.genreList().empty());
    EXPECT_FALSE(m.seasons);
    EXPECT_FALSE(m.badge());
    EXPECT_FALSE(m.isFavourite());
    EXPECT_EQ(decodeMovie(R"({"id":null})").idOrZero(), 0);
}

struct IntCase {
    const char *name;
    std::optional<qint64> value;
    bool favourite;
    bool series;
    bool filmsPage;
    bool seriesPage;
};

class MovieFlags : public ::testing::TestWithParam<IntCase> {};

TEST_P(MovieFlags, FavouriteAndPageMembership)
{
    const IntCase c = GetParam();
    Movie m;
    m.isFav = c.value;
    m.isSeries = c.value;
    EXPECT_EQ(m.isFavourite(), c.favourite);
    EXPECT_EQ(m.favouriteActionAdds(), !c.favourite);
    EXPECT_EQ(m.isSeriesTitle(), c.series);
    EXPECT_EQ(m.belongsOnFilmsPage(), c.filmsPage);
    EXPECT_EQ(m.belongsOnSeriesPage(), c.seriesPage);
}

INSTANTIATE_TEST_SUITE_P(Values, MovieFlags,
                         ::testing::Values(IntCase{"absent", std::nullopt, false, false, true, false},
                                           IntCase{"zero", 0, false, false, true, false},
                                           IntCase{"one", 1, true, true, false, true},
                                           IntCase{"two", 2, true, false, false, false},
                                           IntCase{"negative", -1, true, false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Movie, FavouriteActionEndsInTheStateItAskedFor)
{
    // "isFav" 2 counts as a favourite, so the action removes the title: the copy must end at 0,
    // not flip to 1 (which would leave the star on after a successful removal).
    for (const std::optional<qint64> before : {std::optional<qint64>{}, std::optional<qint64>{0},
                                               std::optional<qint64>{1}, std::optional<qint64>{2}}) {
        Movie m;
        m.isFav = before;
        const bool adds = m.favouriteActionAdds();
        m.setFavourite(adds);
        EXPECT_EQ(m.isFav, adds ? 1 : 0);
        EXPECT_NE(m.isFavourite(), before.value_or(0) != 0);
    }
}

TEST(Movie, DerivedTexts)
{
    const struct {
        std::optional<QString> runtime;
        QString duration;
    } runtimes[] = {{std::nullopt, ""}, {"", ""}, {"120 min", "120 "}, {"2h", "2h"}, {"90min 45min", "90"},
                    {"min", ""}};
    for (const auto &c : runtimes) {
        Movie m;
        m.runtime = c.runtime;
        EXPECT_EQ(m.durationText(), c.duration) << c.runtime.value_or("<absent>").toStdString();
    }

    Movie m;
    EXPECT_EQ(m.firstLanguage(), QString());
    m.language = lumo::Texts{};
    EXPECT_EQ(m.firstLanguage(), QString());
    m.language = lumo::Texts{"Arabic", "English"};
    EXPECT_EQ(m.firstLanguage(), QStringLiteral("Arabic"));
}

TEST(Movie, CategoryBadge)
{
    const struct {
        const char *json;
        std::optional<QString> badge;
    } cases[] = {{"{}", std::nullopt},
                 {R"({"has_label":0,"label":"HD"})", std::nullopt},
                 {R"({"label":"HD"})", std::nullopt},
                 {R"({"has_label":1})", QString()},
                 {R"({"has_label":3,"label":"HD"})", QStringLiteral("HD")}};
    for (const auto &c : cases) {
        const auto category = lumo::json::decode<Movie::MovieCategory>(c.json);
        ASSERT_TRUE(category) << c.json;
        EXPECT_EQ(category->badge(), c.badge) << c.json;
    }
}

TEST(Movie, ReverseCommentsKeepsAbsentAbsent)
{
    Movie m = decodeMovie(R"({"comments":[{"id":1},{"id":2},{"id":3}]})");
    m.reverseComments();
    ASSERT_EQ(m.comments->size(), 3u);
    EXPECT_EQ(m.comments->front().id, 3);
    EXPECT_EQ(m.comments->back().id, 1);

    Movie none;
    none.reverseComments();
    EXPECT_FALSE(none.comments);
}

} // namespace
