// Every catalogue reply against its samples and against malformed variants: a
// wrongly typed value anywhere fails the whole reply, absent or null never does.

#include "catalogue/CatalogueReplies.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using lumo::json::DecodeError;
using Decode = std::function<bool(const QByteArray &, DecodeError *)>;

template <class T>
Decode decoder()
{
    return [](const QByteArray &bytes, DecodeError *error) { return lumo::json::decode<T>(bytes, error).has_value(); };
}

const std::map<std::string, Decode> &replies()
{
    static const std::map<std::string, Decode> all{
        {"Movie", decoder<lumo::Movie>()},
        {"Comment", decoder<lumo::Movie::MovieComment>()},
        {"Actor", decoder<lumo::Actor>()},
        {"Favorite", decoder<lumo::Favorite>()},
        {"History", decoder<lumo::History>()},
        {"Slider", decoder<lumo::SliderReply>()},
        {"Sections", decoder<lumo::SectionsReply>()},
        {"MovieSections", decoder<lumo::MovieSectionsReply>()},
        {"SeriesSections", decoder<lumo::SeriesSectionsReply>()},
        {"TitlePage", decoder<lumo::TitlePageReply>()},
        {"Similar", decoder<lumo::SimilarMoviesReply>()},
        {"TV", decoder<lumo::TVReply>()},
    };
    return all;
}

struct Case {
    const char *name;
    const char *reply;
    const char *json; // a fixture file name when it ends in ".json"
    const char *failsAt; // nullptr: decodes; otherwise the path of the first fault
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray body(const Case &c)
{
    const std::string text = c.json;
    if (text.size() > 5 && text.compare(text.size() - 5, 5, ".json") == 0)
        return lumo::test::catalogueFixture(c.json);
    return QByteArray(c.json);
}

class CatalogueReplies : public ::testing::TestWithParam<Case> {};

TEST_P(CatalogueReplies, DecodeOrFailWhole)
{
    const Case c = GetParam();
    ASSERT_TRUE(replies().count(c.reply)) << c.reply;
    DecodeError error;
    const bool ok = replies().at(c.reply)(body(c), &error);
    if (!c.failsAt) {
        EXPECT_TRUE(ok) << error.toString().toStdString();
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.path.toStdString(), c.failsAt) << error.reason.toStdString();
    }
}

// Samples of every reply: each decodes.
INSTANTIATE_TEST_SUITE_P(
    Samples, CatalogueReplies,
    ::testing::Values(
        Case{"movieFull", "Movie", "movie_series.json", nullptr},
        Case{"movieOnlyId", "Movie", R"({"id":12})", nullptr},
        Case{"movieAllNull", "Movie", R"({"id":null,"genre":null,"actors":null,"category":null,"seasons":null})", nullptr},
        Case{"movieEmptyLists", "Movie", R"({"genre":[],"actors":[],"comments":[],"seasons":[]})", nullptr},
        Case{"movieValuesTakenAsSent", "Movie", R"({"isSeries":7,"views":-3,"isFav":2})", nullptr},
        Case{"movieCategoryWithoutHasLabel", "Movie", R"({"category":{"label":"HD"}})", nullptr},
        Case{"movieEmptyCategoryAndSeason", "Movie", R"({"category":{},"seasons":[{}]})", nullptr},
        Case{"movieKeysAreCaseSensitive", "Movie", R"({"ID":"x","IsFav":true,"Genre":5})", nullptr},
        Case{"commentBadDateStillDecodes", "Comment", R"({"id":1,"date":"soon","user":{"id":3}})", nullptr},
        Case{"actorPage", "Actor", "actor_page.json", nullptr},
        Case{"favoritePage", "Favorite", "favorite_mixed.json", nullptr},
        Case{"historyPage", "History", "history_page.json", nullptr},
        Case{"emptyPage", "Favorite", "{}", nullptr},
        Case{"slider", "Slider", "slider.json", nullptr},
        Case{"sliderEmpty", "Slider", "[]", nullptr},
        Case{"sliderOneEmptyItem", "Slider", "[{}]", nullptr},
        Case{"homeSections", "Sections", "home_sections.json", nullptr},
        Case{"homeSectionsEmpty", "Sections", "[]", nullptr},
        Case{"homeSectionNoCategory", "Sections", R"([{"data":{"data":[{"id":1,"category":null}]}}])", nullptr},
        Case{"tabSectionsAsMovie", "MovieSections", "tab_sections.json", nullptr},
        Case{"tabSectionsAsSeries", "SeriesSections", "tab_sections.json", nullptr},
        Case{"homeSectionsAsMovie", "MovieSections", "home_sections.json", nullptr},
        Case{"tabSectionsEmptyAsMovie", "MovieSections", "[]", nullptr},
        Case{"tabSectionsEmptyAsSeries", "SeriesSections", "[]", nullptr},
        Case{"titlePage", "TitlePage", "title_page.json", nullptr},
        Case{"titlePageEmpty", "TitlePage", "{}", nullptr},
        Case{"similar", "Similar", "similar.json", nullptr},
        Case{"similarEmpty", "Similar", "[]", nullptr},
        Case{"tv", "TV", "tv.json", nullptr},
        Case{"tvEmpty", "TV", "[]", nullptr}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Malformed replies: each fails as a whole, at the first fault.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CatalogueReplies,
    ::testing::Values(
        Case{"movieIdInQuotes", "Movie", R"({"id":"12"})", "id"},
        Case{"movieYearAsNumber", "Movie", R"({"year":2021})", "year"},
        Case{"movieViewsFraction", "Movie", R"({"views":2.5})", "views"},
        Case{"movieIsFavTrue", "Movie", R"({"isFav":true})", "isFav"},
        Case{"movieIdBeyond64Bits", "Movie", R"({"id":1e19})", "id"},
        Case{"movieIdTwoPow63", "Movie", R"({"id":9223372036854775808})", "id"},
        Case{"movieGenreWithNull", "Movie", R"({"genre":["Drama",null]})", "genre[1]"},
        Case{"movieGenreAsString", "Movie", R"({"genre":"Drama"})", "genre"},
        Case{"movieActorsWithNull", "Movie", R"({"actors":[{"name":"A"},null]})", "actors[1]"},
        Case{"movieCategoryAsArray", "Movie", R"({"category":[]})", "category"},
        Case{"movieDeepEpisodeFault", "Movie", R"({"seasons":[{"episodes":[{"id":1},{"fsize":"big"}]}]})",
             "seasons[0].episodes[1].fsize"},
        Case{"movieCommentUserIdText", "Movie", R"({"comments":[{"user":{"id":"5"}}]})", "comments[0].user.id"},
        Case{"movieAsArray", "Movie", R"([{"id":1}])", ""},
        Case{"movieNotJson", "Movie", "<html>500</html>", ""},
        Case{"movieEmptyBody", "Movie", "", ""},
        Case{"movieScalarBody", "Movie", "42", ""},
        Case{"movieTruncated", "Movie", R"({"id":1,"genre":["a")", ""},
        Case{"pageCurrentPageInQuotes", "Actor", R"({"current_page":"1","data":[]})", "current_page"},
        Case{"pageOneBadTitle", "Favorite", R"({"data":[{"id":1},{"id":"2"}]})", "data[1].id"},
        Case{"pageNullTitle", "History", R"({"data":[null]})", "data[0]"},
        Case{"pageDataAsObject", "History", R"({"data":{"id":1}})", "data"},
        Case{"sliderAsObject", "Slider", R"({"id":1})", ""},
        Case{"sliderIdInQuotes", "Slider", R"([{"id":"1"}])", "[0].id"},
        Case{"sliderImdbrateNumber", "Slider", R"([{"imdbrate":7.5}])", "[0].imdbrate"},
        Case{"sliderNullElement", "Slider", "[{},null]", "[1]"},
        Case{"sectionsAsObject", "Sections", R"({"title":"x"})", ""},
        Case{"sectionMissingHasLabel", "Sections", R"([{},{"data":{"data":[{"id":1,"category":{"label":"4K"}}]}}])",
             "[1].data.data[0].category.has_label"},
        Case{"sectionNullHasLabel", "Sections", R"([{"data":{"data":[{"category":{"has_label":null}}]}}])",
             "[0].data.data[0].category.has_label"},
        Case{"sectionHasLabelTrue", "Sections", R"([{"data":{"data":[{"category":{"has_label":true}}]}}])",
             "[0].data.data[0].category.has_label"},
        Case{"sectionHasLabelFraction", "Sections", R"([{"data":{"data":[{"category":{"has_label":0.5}}]}}])",
             "[0].data.data[0].category.has_label"},
        Case{"sectionIsFavTrue", "Sections", R"([{"data":{"data":[{"isFav":true}]}}])", "[0].data.data[0].isFav"},
        Case{"tabCategoryInQuotes", "MovieSections", R"([{"category":"7"}])", "[0].category"},
        Case{"tabMissingHasLabel", "SeriesSections", R"([{"data":{"data":[{"category":{}}]}}])",
             "[0].data.data[0].category.has_label"},
        Case{"tabAsObject", "SeriesSections", "{}", ""},
        Case{"titlePageAsArray", "TitlePage", "[]", ""},
        Case{"titlePageTotalInQuotes", "TitlePage", R"({"total":"22"})", "total"},
        Case{"titlePagePerPageInQuotes", "TitlePage", R"({"per_page":"10"})", "per_page"},
        Case{"similarAsObject", "Similar", "{}", ""},
        Case{"similarNullElement", "Similar", "[null]", "[0]"},
        Case{"similarUploaderAsText", "Similar", R"([{"uploader":"editor"}])", "[0].uploader"},
        Case{"similarS3InQuotes", "Similar", R"([{"s3":"1"}])", "[0].s3"},
        Case{"similarFeaturedInQuotes", "Similar", R"([{},{"featured":"0"}])", "[1].featured"},
        Case{"tvAsObject", "TV", R"({"title":"News"})", ""},
        Case{"tvChannelIdInQuotes", "TV", R"([{"channels":[{"id":"1"}]}])", "[0].channels[0].id"},
        Case{"tvNullChannel", "TV", R"([{"channels":[null]}])", "[0].channels[0]"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
