// Paging rules of the title lists and the favourite marks the screens keep in their copies.

#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

using lumo::Movie;

// Maps each title to idOrZero, so a title decoded without an id shows up as 0 in the compared
// lists.
std::vector<qint64> ids(const std::vector<Movie> &list)
{
    std::vector<qint64> out;
    for (const Movie &m : list)
        out.push_back(m.idOrZero());
    return out;
}

// Decodes a reply of any page type. On failure it records a non-fatal expectation carrying the
// decode error and returns a default Page, so the test goes on and its list checks fail on their
// own.
template <class Page>
Page page(const QByteArray &json)
{
    lumo::json::DecodeError error;
    const auto out = lumo::json::decode<Page>(json, &error);
    EXPECT_TRUE(out) << error.toString().toStdString();
    return out.value_or(Page{});
}

TEST(TitlePages, AppendRules)
{
    // The cases show two rules. A reply without titles leaves the list as it was, whether or not
    // it has a next-page link. Titles are appended in reply order, with no check for duplicates.
    const struct {
        const char *name;
        const char *json;
        std::vector<qint64> after;
    } cases[] = {
        {"emptyReply", "{}", {1}},
        {"noTitlesNoNext", R"({"data":[],"next_page_url":null})", {1}},
        {"noTitlesButNext", R"({"data":[],"next_page_url":"https://api.example/p?page=9"})", {1}},
        {"titlesWithoutNext", R"({"data":[{"id":5},{"id":6}]})", {1, 5, 6}},
        {"duplicatesKept", R"({"data":[{"id":1},{}]})", {1, 1, 0}},
    };
    for (const auto &c : cases) {
        // Each case starts from one title with id 1, so the expected lists also show that earlier
        // titles stay in front and none are removed.
        std::vector<Movie> list(1);
        list[0].id = 1;
        lumo::appendPage(list, page<lumo::Actor>(c.json));
        EXPECT_EQ(ids(list), c.after) << c.name;
    }
}

TEST(TitlePages, FavouritesAndHistorySplitByKind)
{
    const auto favourites = page<lumo::Favorite>(lumo::test::catalogueFixture("favorite_mixed.json"));
    std::vector<Movie> films, series;
    // With a predicate, appendPage returns how many titles it added. The same favourites reply is
    // filtered once into films and once into series.
    EXPECT_EQ(lumo::appendPage(films, favourites, &Movie::belongsOnFilmsPage), 2u);
    EXPECT_EQ(lumo::appendPage(series, favourites, &Movie::belongsOnSeriesPage), 1u);
    EXPECT_EQ(ids(films), (std::vector<qint64>{10, 12}));
    EXPECT_EQ(ids(series), (std::vector<qint64>{11})) << "isSeries 2 belongs on neither page";

    const auto history = page<lumo::History>(lumo::test::catalogueFixture("history_page.json"));
    // History titles go after the favourites already in each list, as the expected ids show.
    lumo::appendPage(films, history, &Movie::belongsOnFilmsPage);
    lumo::appendPage(series, history, &Movie::belongsOnSeriesPage);
    EXPECT_EQ(ids(films), (std::vector<qint64>{10, 12, 21}));
    EXPECT_EQ(ids(series), (std::vector<qint64>{11, 20}));
}

TEST(TitlePages, ActorPageAppendsEveryTitleInOrder)
{
    std::vector<Movie> list;
    lumo::appendPage(list, page<lumo::Actor>(lumo::test::catalogueFixture("actor_page.json")));
    EXPECT_EQ(ids(list), (std::vector<qint64>{1, 2, 3}));
}

TEST(TitlePages, FlatPageOfSummariesAppendsAlike)
{
    std::vector<lumo::Section::SectionData::SectionDataDetails> list;
    const auto tagPage = page<lumo::TitlePageReply>(lumo::test::catalogueFixture("title_page.json"));
    EXPECT_EQ(lumo::appendPage(list, tagPage), 2u);
    // An empty object decodes as a page with no titles, so it adds nothing and returns 0.
    EXPECT_EQ(lumo::appendPage(list, page<lumo::TitlePageReply>("{}")), 0u);
    EXPECT_EQ(list.size(), 2u);
}

TEST(FavouriteMarks, FlatListMarksOnlyTheFirstMatch)
{
    auto similar = lumo::json::decode<lumo::SimilarMoviesReply>(lumo::test::catalogueFixture("similar.json"));
    ASSERT_TRUE(similar);
    ASSERT_EQ(similar->size(), 3u);
    EXPECT_TRUE(similar->at(0).isFavourite());

    // markFavourite returns true when it found a title with that id, and clearing writes 0 into
    // isFav.
    EXPECT_TRUE(lumo::markFavourite(*similar, 30, false));
    EXPECT_EQ(similar->at(0).isFav, 0);
    EXPECT_FALSE(similar->at(1).isFav) << "only the first title with the id changes";
    EXPECT_FALSE(similar->at(2).isFav);

    EXPECT_FALSE(lumo::markFavourite(*similar, 0, true)) << "a title without id is never found, not even by 0";
    EXPECT_FALSE(similar->at(2).isFav);
}

TEST(FavouriteMarks, RowsMarkTheFirstMatchOfEachRow)
{
    auto rows = lumo::json::decode<lumo::SectionsReply>(
        R"([{"data":{"data":[{"id":4},{"id":4}]}},{},{"data":{"data":[{"id":9},{"id":4,"isFav":1}]}}])");
    ASSERT_TRUE(rows);
    // markFavouriteInRows sets the first matching title in each row and skips a row without data.
    // It returns true if any row had a match. Here row 2's second title was already marked and
    // stays marked.
    EXPECT_TRUE(lumo::markFavouriteInRows(*rows, 4, true));
    EXPECT_EQ(rows->at(0).titles()[0].isFav, 1);
    EXPECT_FALSE(rows->at(0).titles()[1].isFav);
    EXPECT_FALSE(rows->at(2).titles()[0].isFav);
    EXPECT_EQ(rows->at(2).titles()[1].isFav, 1);

    EXPECT_TRUE(lumo::markFavouriteInRows(*rows, 4, false));
    EXPECT_EQ(rows->at(2).titles()[1].isFav, 0);
    EXPECT_FALSE(rows->at(2).titles()[1].isFavourite());
    // An id that no row contains makes it return false.
    EXPECT_FALSE(lumo::markFavouriteInRows(*rows, 123, true));
}

} // namespace
