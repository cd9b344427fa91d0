/*
 * Checks every LumoDoruduEndpoint case against its tag, HTTP method, path and ordered query items,
 * one table row per case. The endpoint reads the language and the device vendor identifier from
 * shared singletons each time parameters() is called. So the fixture fixes both before each row
 * and restores them after, and the last test changes them between calls on one endpoint. The
 * summary test checks that the table covers each alternative of the endpoint's variant and counts
 * the POST cases.
 */
#include "core/network/LumoDoruduEndpoint.h"
#include "core/support/ScopedDefaults.h"
#include "core/user/LanguageManager.h"
#include "platform/device/DeviceInfo.h"

#include <set>

#include <gtest/gtest.h>

using lumo::LumoDoruduEndpoint;
using lumo::QueryItem;
using E = LumoDoruduEndpoint;
using Filter = lumo::Tag_Category_Filter;

namespace {

// The vendor identifier the fixture installs; addRequest is expected to send this same text as
// dev_id.
const QString kVendor = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// tag is the case's expected index. query lists the expected name and value pairs in the order
// parameters() must return them.
struct CatalogueCase {
    const char *name;
    int tag;
    LumoDoruduEndpoint endpoint;
    const char *method;
    const char *path;
    std::vector<std::pair<const char *, QString>> query;
};

void PrintTo(const CatalogueCase &c, std::ostream *os)
{
    *os << c.name;
}

// A filter with every sort field set, so the rows show which query items each endpoint fills from
// it and in what order.
Filter someFilter()
{
    Filter f;
    f.sortById = Filter::SortBy::id;
    f.sortByYear = Filter::SortBy::year;
    f.sortByImdbRate = Filter::SortBy::imdbrate;
    f.sortType = Filter::SortType::desc;
    return f;
}

// The same text as passwordDigest of abc in the digest tests. login and register send the password
// they are given unchanged, while updateUserInfo given abc sends this value, so it hashes its own
// argument.
const QString kChain = QStringLiteral("31d64e1ad64a042283cc4e1f40b81be6675893998fdfddc9b4d6b37e4c1edd04");

std::vector<CatalogueCase> catalogue()
{
    // In these rows an empty value still keeps its query item, so e marks an item that is present
    // with empty text.
    const QString e;
    // Notable rows: tag_category puts the tag text, spaces included, straight into the path and
    // puts page and type last. search writes sortBy and sortType in camel case and keeps the
    // keyword's spaces and plus sign as given. An empty password in updateUserInfo stays empty
    // instead of being hashed, and a missing season or key still sends its item empty. With the
    // language set to Kurdish, reportMovie and fetchReportReason send lang ar. check is the only
    // path with a leading slash.
    return {
        {"tag_category", 0, E::tag_category{lumo::TypeOfSeeAll::category, someFilter(), 3, QStringLiteral("Top 10")}, "GET",
         "new_system/api/v1/homeView/Top 10",
         {{"sorttype", "desc"}, {"sortby", "id"}, {"year", "year"}, {"imdbrate", "imdbrate"}, {"views", e},
          {"genre", e}, {"lastupdate", e}, {"adddate", e}, {"page", "3"}, {"type", "category"}}},
        {"tag_category_emptyTag", 0, E::tag_category{lumo::TypeOfSeeAll::tag, Filter{}, 1, e}, "GET",
         "new_system/api/v1/homeView/",
         {{"sorttype", e}, {"sortby", e}, {"year", e}, {"imdbrate", e}, {"views", e}, {"genre", e},
          {"lastupdate", e}, {"adddate", e}, {"page", "1"}, {"type", "tag"}}},
        {"search", 1, E::search{QStringLiteral(" a+b "), someFilter(), 2}, "GET", "new_system/api/v1/search",
         {{"keyword", " a+b "}, {"year", "year"}, {"genre", e}, {"sortBy", "id"}, {"sortType", "desc"}, {"page", "2"}}},
        {"notification", 2, E::notification{4}, "POST", "new_system/api/v1/getNotify", {{"page", "4"}}},
        {"request", 3, E::request{1}, "GET", "new_system/api/v1/listRequests", {{"page", "1"}}},
        {"myRequests", 4, E::myRequests{2}, "GET", "new_system/api/v1/myRequests", {{"page", "2"}}},
        {"fetchMovie", 5, E::fetchMovie{42}, "GET", "new_system/api/v1/getMovie", {{"id", "42"}}},
        {"fetchSimilarMovie", 6, E::fetchSimilarMovie{-7}, "GET", "new_system/api/v1/getRnd", {{"id", "-7"}}},
        {"fetchMoviesByActorName", 7, E::fetchMoviesByActorName{QStringLiteral("Ali"), 1}, "GET",
         "new_system/api/v1/getByActor", {{"actor", "Ali"}, {"page", "1"}}},
        {"fetchMoviesByGenres", 8, E::fetchMoviesByGenres{QStringLiteral("drama"), someFilter(), 5}, "POST",
         "new_system/api/v1/getByGenres",
         {{"genre", "drama"}, {"year", "year"}, {"sortby", "id"}, {"sorttype", "desc"}, {"page", "5"}}},
        {"fetchCommentsByMovieId", 9, E::fetchCommentsByMovieId{8, 2}, "GET", "new_system/api/v1/getCommentByMovie",
         {{"movie_id", "8"}, {"page", "2"}}},
        {"addCommentOnMovie", 10, E::addCommentOnMovie{8, QStringLiteral("nice")}, "POST", "new_system/api/v1/addComment",
         {{"movie_id", "8"}, {"comment", "nice"}}},
        {"login", 11, E::login{QStringLiteral("0750"), kChain}, "POST", "new_system/api/v1/login",
         {{"phone", "0750"}, {"password", kChain}}},
        {"register", 12, E::register_{QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("m"), kChain}, "POST",
         "new_system/api/v1/joinV2", {{"nicename", "n"}, {"phone", "p"}, {"email", "m"}, {"password", kChain}}},
        {"forgetPassword", 13, E::forgetPassword{QStringLiteral("0750")}, "POST", "new_system/api/v1/recoveryWthPhone",
         {{"phone", "0750"}}},
        {"history", 14, E::history{1}, "GET", "new_system/api/v1/myHistoryList", {{"page", "1"}}},
        {"favoriate", 15, E::favoriate{1}, "GET", "new_system/api/v1/myFavorites", {{"page", "1"}}},
        {"socialProfile", 16, E::socialProfile{9, 3}, "GET", "new_system/api/v1/social/profile", {{"id", "9"}, {"page", "3"}}},
        {"addRequest", 17, E::addRequest{QStringLiteral("tt1"), QStringLiteral("please")}, "POST",
         "new_system/api/v1/request", {{"title", e}, {"imdb", "tt1"}, {"describe", "please"}, {"dev_id", kVendor}}},
        {"addMovieToFavorite", 18, E::addMovieToFavorite{3}, "POST", "new_system/api/v1/addFavorite", {{"movie_id", "3"}}},
        {"removeMovieFromFavorite", 19, E::removeMovieFromFavorite{3}, "POST", "new_system/api/v1/delFavorite",
         {{"movie_id", "3"}}},
        {"updateUserInfo", 20,
         E::updateUserInfo{QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("t"), QStringLiteral("i"),
                           QStringLiteral("b"), 2, QStringLiteral("n"), QStringLiteral("abc"), QStringLiteral("m"),
                           QStringLiteral("x")},
         "POST", "new_system/api/v1/updateInfoV2",
         {{"address", "a"}, {"fb", "f"}, {"tw", "t"}, {"ym", "i"}, {"birthday", "b"}, {"gender", "2"},
          {"nicename", "n"}, {"password", kChain}, {"email", "m"}, {"about", "x"}}},
        {"updateUserInfo_emptyPassword", 20, E::updateUserInfo{e, e, e, e, e, 0, e, e, e, e}, "POST",
         "new_system/api/v1/updateInfoV2",
         {{"address", e}, {"fb", e}, {"tw", e}, {"ym", e}, {"birthday", e}, {"gender", "0"}, {"nicename", e},
          {"password", e}, {"email", e}, {"about", e}}},
        {"addRequestReplay", 21, E::addRequestReplay{4, QStringLiteral("ok")}, "POST", "new_system/api/v1/reply",
         {{"request_id", "4"}, {"reply_body", "ok"}}},
        {"fetchMovieQualites", 22, E::fetchMovieQualites{5, 2, QStringLiteral("k")}, "GET", "new_system/api/v1/getSingle",
         {{"id", "5"}, {"season", "2"}, {"key", "k"}}},
        {"fetchMovieQualites_noSeasonNoKey", 22, E::fetchMovieQualites{5, std::nullopt, std::nullopt}, "GET",
         "new_system/api/v1/getSingle", {{"id", "5"}, {"season", e}, {"key", e}}},
        {"reportMovie", 23, E::reportMovie{5, 1, QStringLiteral("bad")}, "POST", "new_system/api/v1/reportMovie",
         {{"movie_id", "5"}, {"reason", "1"}, {"description", "bad"}, {"lang", "ar"}}},
        {"SendFCMToken", 24, E::SendFCMToken{QStringLiteral("f")}, "POST", "new_system/api/v1/sendtoken", {{"fToken", "f"}}},
        {"updateToken", 25, E::updateToken{QStringLiteral("o"), QStringLiteral("n")}, "POST",
         "new_system/api/v1/updatetoken", {{"oldToken", "o"}, {"newToken", "n"}}},
        {"getAllSocial", 26, E::getAllSocial{1}, "GET", "new_system/api/v1/listSocials", {{"page", "1"}}},
        {"addSocialLike", 27, E::addSocialLike{6, 1}, "POST", "new_system/api/v1/social/addLike",
         {{"sl_social_id", "6"}, {"sl_like", "1"}}},
        {"addSocialComment", 28, E::addSocialComment{6, QStringLiteral("c")}, "POST",
         "new_system/api/v1/social/addComment", {{"sc_social_id", "6"}, {"sc_body", "c"}}},
        {"reportOnSocialWallPost", 29, E::reportOnSocialWallPost{6}, "POST", "new_system/api/v1/social/reportSocial",
         {{"s_id", "6"}}},
        {"deleteSocial", 30, E::deleteSocial{6}, "POST", "new_system/api/v1/social/deleteSocial", {{"id", "6"}}},
        {"checkApplicationUpdate", 31, E::checkApplicationUpdate{QStringLiteral("ios"), QStringLiteral("1.0")}, "GET",
         "new_system/api/v1/version", {{"platform", "ios"}, {"version", "1.0"}}},
        {"followUser", 32, E::followUser{lumo::FollowingAction::unfollow, 11}, "POST",
         "new_system/api/v1/social/following_action", {{"action", "unfollow"}, {"followed", "11"}}},
        {"myMessages", 33, E::myMessages{1}, "GET", "new_system/api/v1/social/getMyMessages", {{"page", "1"}}},
        {"getSingleMessage", 34, E::getSingleMessage{3, 2}, "GET", "new_system/api/v1/social/getSingleMessage",
         {{"message_from", "3"}, {"page", "2"}}},
        {"sendMessage", 35, E::sendMessage{3, QStringLiteral("hi")}, "POST", "new_system/api/v1/social/sendMessage",
         {{"message_to", "3"}, {"message_body", "hi"}}},
        {"check", 36, E::check{}, "GET", "/check", {}},
        {"slider", 37, E::slider{}, "GET", "new_system/api/v1/slider", {}},
        {"section", 38, E::section{}, "GET", "new_system/api/v1/home", {}},
        {"movies", 39, E::movies{}, "GET", "new_system/api/v1/movies", {}},
        {"series", 40, E::series{}, "GET", "new_system/api/v1/series", {}},
        {"myInfo", 41, E::myInfo{}, "GET", "new_system/api/v1/myInfo", {}},
        {"fetchReportReason", 42, E::fetchReportReason{}, "GET", "new_system/api/v1/listReasons", {{"lang", "ar"}}},
        {"fetchTV", 43, E::fetchTV{}, "GET", "new_system/api/v1/tvList", {}},
        {"getMovieTitles", 44, E::getMovieTitles{}, "GET", "data/title.json", {}},
    };
}

class EndpointCatalogue : public ::testing::TestWithParam<CatalogueCase> {
protected:
    // Both singletons are process-wide, so each row sets a known vendor and the Kurdish language
    // before its parameters are built.
    void SetUp() override
    {
        lumo::DeviceInfo::current().overrideIdentifierForVendor(QUuid(kVendor));
        lumo::LanguageManager::shared().languageType = lumo::LanguageType::kurdish;
    }
    // Clears the vendor override and sets English back, so the tests after each row do not see
    // this row's values.
    void TearDown() override
    {
        lumo::DeviceInfo::current().reset();
        lumo::LanguageManager::shared().languageType = lumo::LanguageType::english;
    }
};

} // namespace

TEST_P(EndpointCatalogue, PathMethodAndQueryItems)
{
    const CatalogueCase &c = GetParam();
    // Each row is checked on tag, path and method, then item by item, so both the names and the
    // order of the query must match.
    EXPECT_EQ(c.endpoint.tag(), c.tag);
    EXPECT_EQ(c.endpoint.path().toStdString(), c.path);
    EXPECT_EQ(c.endpoint.method().toStdString(), c.method);
    QList<QueryItem> expected;
    for (const auto &[name, value] : c.query)
        expected.append({QString::fromLatin1(name), value});
    const QList<QueryItem> actual = c.endpoint.parameters();
    // Sizes are compared first as a fatal check, so the indexed loop below never reads past either
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name) << i;
        // Name failures are labelled with the index, value failures with the item name.
        EXPECT_EQ(actual[i].value, expected[i].value) << actual[i].name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AllCases, EndpointCatalogue, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueCase> &info) { return std::string(info.param.name); });

TEST(EndpointCatalogueSummary, TwentyPostCasesAndEveryTagCovered)
{
    std::set<int> tags;
    std::set<int> posts;
    // Sets keep distinct tags, so rows sharing a tag, such as the two updateUserInfo rows, count
    // once.
    for (const CatalogueCase &c : catalogue()) {
        tags.insert(c.endpoint.tag());
        if (c.endpoint.method() == QLatin1String("POST"))
            posts.insert(c.endpoint.tag());
    }
    // The table must have as many distinct tags as the endpoint variant has alternatives, 45 here,
    // and 20 of those tags use POST.
    EXPECT_EQ(tags.size(), std::size_t(std::variant_size_v<LumoDoruduEndpoint::Case>));
    EXPECT_EQ(tags.size(), 45u);
    EXPECT_EQ(posts.size(), 20u);
}

TEST(EndpointCatalogueSummary, LanguageAndVendorAreReadAtEachCall)
{
    // The endpoint is built once, and each parameters() call reads the language again, giving en
    // and then ar from the same value.
    const LumoDoruduEndpoint reasons = E::fetchReportReason{};
    lumo::LanguageManager::shared().languageType = lumo::LanguageType::english;
    EXPECT_EQ(reasons.parameters().value(0).value, QStringLiteral("en"));
    lumo::LanguageManager::shared().languageType = lumo::LanguageType::arabic;
    EXPECT_EQ(reasons.parameters().value(0).value, QStringLiteral("ar"));
    // This test is outside the fixture, so it restores English and the vendor itself.
    lumo::LanguageManager::shared().languageType = lumo::LanguageType::english;

    lumo::DeviceInfo::current().overrideIdentifierForVendor(std::nullopt);
    const LumoDoruduEndpoint add = E::addRequest{QStringLiteral("tt"), QStringLiteral("d")};
    // With the vendor override set to nullopt, dev_id is still sent as the fourth item, with an
    // empty value.
    EXPECT_EQ(add.parameters().value(3), (QueryItem{QStringLiteral("dev_id"), QString()}));
    lumo::DeviceInfo::current().reset();
}
