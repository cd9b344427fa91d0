#include "catalogue/CatalogueReplies.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

template <class T>
T decodeOk(const QByteArray &json)
{
    lumo::json::DecodeError error;
    auto out = lumo::json::decode<T>(json, &error);
    EXPECT_TRUE(out) << error.toString().toStdString();
    return out.value_or(T{});
}

TEST(Sections, HomeRowsReadAsTheScreenShowsThem)
{
    const auto rows = decodeOk<lumo::SectionsReply>(lumo::test::catalogueFixture("home_sections.json"));
    ASSERT_EQ(rows.size(), 4u);

    const auto &trending = rows[0];
    EXPECT_EQ(trending.heading(), QStringLiteral("Trending"));
    EXPECT_EQ(trending.seeAllTag(), QStringLiteral("trending"));
    EXPECT_EQ(trending.data->total, 18);
    EXPECT_FALSE(trending.data->prev_page_url);
    ASSERT_EQ(trending.titles().size(), 2u);
    const auto &first = trending.titles()[0];
    EXPECT_EQ(first.idOrZero(), 1);
    EXPECT_TRUE(first.isFavourite()) << "isFav 2 fills the star";
    EXPECT_EQ(first.badge(), QStringLiteral("4K"));
    EXPECT_EQ(first.language, (std::vector<QString>{"English"}));
    const auto &second = trending.titles()[1];
    EXPECT_FALSE(second.isFavourite()) << "isFav null leaves the star empty";
    EXPECT_FALSE(second.badge()) << "has_label 0 hides the badge whatever the label";

    EXPECT_FALSE(rows[1].seeAllTag()) << "an empty tag has no See All";
    EXPECT_TRUE(rows[1].titles().empty()) << "data null gives a row without titles";
    EXPECT_EQ(rows[2].seeAllTag(), QStringLiteral("kids"));
    EXPECT_TRUE(rows[2].titles().empty()) << "data {} gives a row without titles";
    EXPECT_EQ(rows[3].heading(), QString());
    EXPECT_FALSE(rows[3].seeAllTag());
}

TEST(Sections, SummaryBadgeNeedsOnlyHasLabel)
{
    const struct {
        const char *category;
        std::optional<QString> badge;
    } cases[] = {{"null", std::nullopt},
                 {R"({"has_label":0,"label":"x"})", std::nullopt},
                 {R"({"has_label":1})", QString()},
                 {R"({"has_label":-2,"label":"HD"})", QStringLiteral("HD")}};
    for (const auto &c : cases) {
        const auto page = decodeOk<lumo::TitlePageReply>(QByteArray(R"({"data":[{"category":)") + c.category + "}]}");
        ASSERT_EQ(page.titles().size(), 1u);
        EXPECT_EQ(page.titles()[0].badge(), c.badge) << c.category;
        EXPECT_EQ(page.titles()[0].idOrZero(), 0);
    }
}

TEST(Sections, HasLabelIsRequiredOnlyInSummaries)
{
    const QByteArray category = R"({"id":3,"label":"4K"})";
    EXPECT_FALSE(lumo::json::decode<lumo::TitlePageReply>(R"({"data":[{"category":)" + category + "}]}"));
    EXPECT_TRUE(lumo::json::decode<lumo::Movie>(R"({"category":)" + category + "}"));
    EXPECT_TRUE(lumo::json::decode<lumo::SimilarMoviesReply>(R"([{"category":)" + category + "}]"));
}

TEST(Sections, OneArrayDecodesAlikeAsEveryRowType)
{
    const QByteArray json = lumo::test::catalogueFixture("tab_sections.json");
    const auto home = decodeOk<lumo::SectionsReply>(json);
    const auto films = decodeOk<lumo::MovieSectionsReply>(json);
    const auto series = decodeOk<lumo::SeriesSectionsReply>(json);
    ASSERT_EQ(home.size(), 2u);
    ASSERT_EQ(films.size(), 2u);
    ASSERT_EQ(series.size(), 2u);
    for (std::size_t i = 0; i < home.size(); ++i) {
        EXPECT_EQ(films[i].title, home[i].title);
        EXPECT_EQ(films[i].style, home[i].style);
        EXPECT_EQ(films[i].tag, home[i].tag);
        EXPECT_EQ(films[i].category, home[i].category);
        EXPECT_EQ(series[i].category, home[i].category);
        EXPECT_EQ(films[i].titles().size(), home[i].titles().size());
        EXPECT_EQ(series[i].titles().size(), home[i].titles().size());
    }
    // A tab row's See All lists its category; the home row's lists its tag.
    EXPECT_EQ(films[0].categoryIdOrZero(), 7);
    EXPECT_EQ(home[0].seeAllTag(), QStringLiteral("action-tag"));
    EXPECT_EQ(series[1].categoryIdOrZero(), 0);
    EXPECT_EQ(series[1].heading(), QString());
    EXPECT_EQ(films[0].titles()[0].badge(), QString());
}

TEST(Sections, LiveTvPlaceholderFollowsTheFirstRow)
{
    // An empty reply must not put the placeholder out of range: it becomes the only row.
    const struct {
        std::size_t rows;
        std::size_t placeholderAt;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}};
    for (const auto &c : cases) {
        std::vector<lumo::Section> rows(c.rows);
        for (std::size_t i = 0; i < c.rows; ++i)
            rows[i].title = QString::number(i);
        lumo::insertLiveTvPlaceholder(rows);
        ASSERT_EQ(rows.size(), c.rows + 1);
        const auto &placeholder = rows[c.placeholderAt];
        EXPECT_EQ(placeholder.title, QString());
        EXPECT_EQ(placeholder.style, QString());
        EXPECT_FALSE(placeholder.tag);
        EXPECT_FALSE(placeholder.category);
        EXPECT_FALSE(placeholder.data);
        if (c.rows > 0) {
            EXPECT_EQ(rows[0].title, QStringLiteral("0"));
        }
        if (c.rows > 1) {
            EXPECT_EQ(rows[2].title, QStringLiteral("1"));
        }
    }
}

TEST(Slider, ItemsInOrderWithFallbacks)
{
    const auto items = decodeOk<lumo::SliderReply>(lumo::test::catalogueFixture("slider.json"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].imdbrate, QStringLiteral("8.1"));
    EXPECT_EQ(items[1].idOrZero(), 5) << "no de-duplication by id";
    EXPECT_EQ(items[1].posterAddress(), QStringLiteral("https://img.example/s/5b.jpg"));
    EXPECT_EQ(items[2].idOrZero(), 0);
    EXPECT_EQ(items[2].posterAddress(), QString());
}

TEST(SimilarMovie, PosterCellValues)
{
    const auto items = decodeOk<lumo::SimilarMoviesReply>(lumo::test::catalogueFixture("similar.json"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].uploader->id, 7);
    EXPECT_TRUE(items[0].isFavourite());
    EXPECT_FALSE(items[0].badge()) << "a label without has_label shows no badge";
    EXPECT_EQ(items[1].badge(), QStringLiteral("HD"));
    EXPECT_EQ(items[1].idOrZero(), items[0].idOrZero()) << "duplicates stay, in order";
    EXPECT_EQ(items[2].idOrZero(), 0);
    EXPECT_FALSE(items[2].badge());
    EXPECT_FALSE(items[2].isFavourite());
}

TEST(TV, GroupsAndChannels)
{
    const auto groups = decodeOk<lumo::TVReply>(lumo::test::catalogueFixture("tv.json"));
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].tabTitle(), QStringLiteral("News"));
    EXPECT_EQ(groups[2].tabTitle(), QStringLiteral("News")) << "same titles stay separate pages";
    EXPECT_TRUE(groups[1].channelList().empty());
    EXPECT_TRUE(groups[2].channelList().empty()) << "channels null reads like []";
    EXPECT_EQ(groups[3].tabTitle(), QString());
    EXPECT_TRUE(groups[3].channelList().empty());

    ASSERT_EQ(groups[0].channelList().size(), 2u);
    const auto &paid = groups[0].channelList()[0];
    EXPECT_EQ(paid.ispaid, 1);
    EXPECT_EQ(paid.imageAddress(), QStringLiteral("https://img.example/c/1@3x.png"));
    EXPECT_EQ(paid.streamUrl(), QUrl(QStringLiteral("https://live.example/news/index.m3u8")));
    const auto &old = groups[0].channelList()[1];
    EXPECT_EQ(old.caption(), QStringLiteral("Old News"));
    EXPECT_EQ(old.imageAddress(), QString()) << "only channelImage3x is shown";
    EXPECT_FALSE(old.streamUrl());
}

TEST(TV, StreamAddresses)
{
    const struct {
        std::optional<QString> link;
        bool plays;
    } cases[] = {{std::nullopt, false},       {"", false},
                 {"not a url", false},        {"news/index.m3u8", false},
                 {"http://[::1", false},      {"http://127.0.0.1:8080/live.m3u8", true},
                 {"rtmp://live.example/s", true}};
    for (const auto &c : cases) {
        lumo::TV::Channels channel;
        channel.channelLink = c.link;
        EXPECT_EQ(channel.streamUrl().has_value(), c.plays) << c.link.value_or("<absent>").toStdString();
    }
}

} // namespace
