// The "See All" grid's paging: the request it sends (path, the ten query items), appending pages,
// a failed page, the favourite mark, against scripted replies and the local content service.
#include "support/ScriptedService.h"

#include "browse/tagcategory/Tag_Category_ViewModel.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

QByteArray page(int first, int count, bool hasNext)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"id":%1,"isFav":0,"category":{"has_label":1,"label":"L%1"}})").arg(first + i);
    return QStringLiteral(R"({"current_page":1,"data":[%1],"next_page_url":%2})")
        .arg(items.join(','), hasNext ? QStringLiteral("\"next\"") : QStringLiteral("null"))
        .toUtf8();
}

class TagCategoryViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefaultsStore::install(&store);
        store.setValue(QStringLiteral("host"), api.base());
        // Pages 1 and 2 of three titles each; later pages are empty.
        api.on("/new_system/api/v1/homeView/*", [](const ScriptedService::Request &r) {
            const int n = r.query.queryItemValue("page").toInt();
            return ScriptedService::Reply{200, n <= 2 ? page(n * 10, 3, n < 2) : page(0, 0, false)};
        });
    }
    void TearDown() override { DefaultsStore::install(nullptr); }

    std::optional<NetworkError> await(const std::function<void(Tag_Category_Protocol::Completion)> &step)
    {
        std::optional<std::optional<NetworkError>> outcome;
        step([&](std::optional<NetworkError> e) { outcome = e; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(NetworkError::unknownError);
    }
    std::vector<qint64> ids(const Tag_Category_ViewModel &vm)
    {
        std::vector<qint64> out;
        for (const auto &t : vm.data())
            out.push_back(t.idOrZero());
        return out;
    }

    MemoryDefaultsStore store;
    ScriptedService api;
};

TEST_F(TagCategoryViewModelTest, TagValueTravelsPercentEncodedAsOnePathSegmentWithTheTenQueryItems)
{
    Tag_Category_ViewModel vm;
    const auto info = Tag_Category_RequestInfo::tag(QStringLiteral("drama & crime?#عربي"), "Drama");
    ASSERT_EQ(await([&](auto done) { vm.fetchTitles(info, done); }), std::nullopt);

    const ScriptedService::Request &r = api.requests().at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, QStringLiteral("/new_system/api/v1/homeView/drama & crime?#عربي"));
    EXPECT_FALSE(r.rawPath.contains(' ') || r.rawPath.contains('?') || r.rawPath.contains('#')) << r.rawPath.constData();
    QStringList keys, values;
    for (const auto &[key, value] : r.query.queryItems(QUrl::FullyDecoded)) {
        keys << key;
        values << value;
    }
    EXPECT_EQ(keys, QStringList({"sorttype", "sortby", "year", "imdbrate", "views", "genre", "lastupdate", "adddate",
                                 "page", "type"}));
    EXPECT_EQ(values, QStringList({"", "", "", "", "", "", "", "", "1", "tag"}));
    EXPECT_EQ(ids(vm), (std::vector<qint64>{10, 11, 12}));
}

TEST_F(TagCategoryViewModelTest, CategoryWithoutIdAsksCategoryZero)
{
    Tag_Category_ViewModel vm;
    const auto info = Tag_Category_RequestInfo::category(std::nullopt, "Films");
    EXPECT_EQ(info.tagValue, "0");
    ASSERT_EQ(await([&](auto done) { vm.fetchTitles(info, done); }), std::nullopt);
    EXPECT_EQ(api.requests().at(0).path, "/new_system/api/v1/homeView/0");
    EXPECT_EQ(api.requests().at(0).query.queryItemValue("type"), "category");
}

TEST_F(TagCategoryViewModelTest, PagesAppendInOrderAndAPagePastTheLastAddsNothing)
{
    Tag_Category_ViewModel vm;
    const auto info = Tag_Category_RequestInfo::category(12, "Action");
    ASSERT_EQ(await([&](auto done) { vm.fetchTitles(info, done); }), std::nullopt);
    ASSERT_EQ(await([&](auto done) { vm.loadNextPage(info, done); }), std::nullopt);
    ASSERT_EQ(await([&](auto done) { vm.loadNextPage(info, done); }), std::nullopt);
    EXPECT_EQ(ids(vm), (std::vector<qint64>{10, 11, 12, 20, 21, 22}));
    EXPECT_EQ(vm.pageNumber(), 3);
    QStringList asked;
    for (const auto &r : api.requests())
        asked << r.query.queryItemValue("page");
    EXPECT_EQ(asked, QStringList({"1", "2", "3"}));
}

TEST_F(TagCategoryViewModelTest, AFailedPageIsAskedAgainInsteadOfSkipped)
{
    int failures = 1;
    api.on("/new_system/api/v1/homeView/*", [&](const ScriptedService::Request &r) {
        const int n = r.query.queryItemValue("page").toInt();
        if (n == 2 && failures-- > 0)
            return ScriptedService::Reply{500, "{}"};
        return ScriptedService::Reply{200, page(n * 10, 2, true)};
    });
    Tag_Category_ViewModel vm;
    const auto info = Tag_Category_RequestInfo::tag(QStringLiteral("new"), "New");
    ASSERT_EQ(await([&](auto done) { vm.fetchTitles(info, done); }), std::nullopt);
    EXPECT_EQ(await([&](auto done) { vm.loadNextPage(info, done); }), NetworkError::faieldDecode);
    EXPECT_EQ(vm.pageNumber(), 1);
    ASSERT_EQ(await([&](auto done) { vm.loadNextPage(info, done); }), std::nullopt);
    EXPECT_EQ(ids(vm), (std::vector<qint64>{10, 11, 20, 21}));
}

TEST_F(TagCategoryViewModelTest, FavouriteMarksOnlyTheFirstTitleWithTheId)
{
    Tag_Category_ViewModel vm;
    Tag_Category_Protocol::Titles titles(3);
    titles[0].id = 5;
    titles[1].id = 7;
    titles[2].id = 7;
    vm.setData(titles);
    vm.updateFavoriteFlag(7, true);
    EXPECT_EQ(vm.data()[1].isFav, 1);
    EXPECT_EQ(vm.data()[2].isFav, std::nullopt);
    EXPECT_TRUE(vm.movieViewModel(1)->isFavorite());
    vm.updateFavoriteFlag(7, false);
    EXPECT_EQ(vm.data()[1].isFav, 0);
    vm.updateFavoriteFlag(42, true); // no such title: nothing changes
    EXPECT_EQ(vm.data()[0].isFav, std::nullopt);
    EXPECT_EQ(vm.movieViewModel(3), nullptr);
}

} // namespace
