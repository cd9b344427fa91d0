// The home chain, a "See All" grid and the favourite star against the local content service.
#include "sandbox/SandboxProcess.h"

#include "browse/cells/FavoriteToggle.h"
#include "browse/home/HomeViewModel.h"
#include "browse/tagcategory/Tag_Category_ViewModel.h"
#include "catalogue/CatalogueReplies.h"
#include "core/digest/Digest.h"
#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

struct LoginReply {
    std::optional<QString> auth;
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

class HomeSandboxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new SandboxProcess;
        ASSERT_TRUE(sandbox->start()) << sandbox->output().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sandbox && sandbox->running());
        DefaultsStore::install(&store);
        qputenv("LUMO_REMOTE_CONFIG_URL", (sandbox->base() + "remote-config").toUtf8());
        RemoteConfig::shared().reset();
        console::setSink([this](const QString &line) { consoleLines << line; });
    }
    void TearDown() override
    {
        console::setSink({});
        DefaultsStore::install(nullptr);
        RemoteConfig::shared().reset();
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
    }

    void runChain(HomeViewModel &vm)
    {
        std::optional<std::optional<NetworkError>> outcome;
        vm.fetchHomeData([&](std::optional<NetworkError> e) { outcome = e; });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
        ASSERT_EQ(*outcome, std::nullopt) << rawValue(**outcome).toStdString();
    }

    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(LumoDoruduEndpoint::login{"07700000001", lumo::passwordDigest(QStringLiteral("password1"))},
                                           [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        store.setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    static inline SandboxProcess *sandbox = nullptr;
    MemoryDefaultsStore store;
    QStringList consoleLines;
};

TEST_F(HomeSandboxTest, ChainFillsSliderAndSectionsWithTheLiveTvRowSecond)
{
    HomeViewModel vm;
    runChain(vm);
    EXPECT_EQ(UserManager::shared().host(), sandbox->base());
    EXPECT_TRUE(UserManager::shared().isShowTV());
    EXPECT_FALSE(UserManager::shared().beta());
    EXPECT_EQ(store.string("title"), "Lumo Sandbox");

    ASSERT_TRUE(vm.sliderListVM());
    EXPECT_GT(vm.sliderListVM()->count(), 0);
    ASSERT_TRUE(vm.sectionsListVM());
    const auto &rows = vm.sectionsListVM()->sections;
    ASSERT_EQ(rows.size(), 6u); // five home sections and the live-TV row
    EXPECT_EQ(rows[1].title, QString());
    for (size_t i : {0u, 2u, 3u, 4u, 5u}) {
        SectionViewModel section(rows[i]);
        EXPECT_TRUE(section.hasSeeAll());
        EXPECT_GT(section.count(), 0) << section.title().toStdString();
    }

    // The local service's version is the released one: no update.
    std::optional<bool> found;
    vm.checkApplicationUpdate([&](auto, bool f) { found = f; });
    ASSERT_TRUE(waitUntil([&] { return found.has_value(); }));
    EXPECT_FALSE(*found);
}

TEST_F(HomeSandboxTest, SeeAllGridOfAHomeSectionPagesThroughEveryTitleOfItsTag)
{
    HomeViewModel vm;
    runChain(vm);
    const Section &first = vm.sectionsListVM()->sections.at(0);
    const auto info = Tag_Category_RequestInfo::tag(first.tag, first.heading());

    Tag_Category_ViewModel grid;
    std::optional<std::optional<NetworkError>> outcome;
    grid.fetchTitles(info, [&](auto e) { outcome = e; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_EQ(*outcome, std::nullopt);
    const size_t firstPage = grid.data().size();
    ASSERT_GT(firstPage, 0u);
    // The section's strip is the first page of the same list.
    EXPECT_EQ(grid.data().front().id, first.titles().front().id);

    // Scroll to the end until a page adds nothing.
    size_t before = 0;
    int pages = 1;
    do {
        before = grid.data().size();
        outcome.reset();
        grid.loadNextPage(info, [&](auto e) { outcome = e; });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        ASSERT_EQ(*outcome, std::nullopt);
        ++pages;
    } while (grid.data().size() > before && pages < 20);
    EXPECT_EQ(grid.pageNumber(), pages);
    std::set<qint64> unique;
    for (const auto &t : grid.data())
        unique.insert(t.idOrZero());
    EXPECT_EQ(unique.size(), grid.data().size()) << "a title came twice";
}

TEST_F(HomeSandboxTest, FavouriteStarNeedsLoginThenAddsAndRemovesTheTitle)
{
    HomeViewModel vm;
    runChain(vm);
    EXPECT_TRUE(FavoriteToggle::needsLogin());
    signIn();
    EXPECT_FALSE(FavoriteToggle::needsLogin());

    const auto title = SectionViewModel(vm.sectionsListVM()->sections.at(0)).movieDetailsViewModel(0);
    ASSERT_TRUE(title);
    ASSERT_FALSE(title->isFavorite());
    QObject host;

    std::optional<bool> flag;
    FavoriteToggle::send(title->movieId(), false, &host, [&](bool f) { flag = f; });
    ASSERT_TRUE(waitUntil([&] { return flag.has_value(); }));
    EXPECT_TRUE(*flag);

    // The service now marks it in the home sections (the token brings the viewer's marks).
    HomeViewModel again;
    runChain(again);
    const auto marked = SectionViewModel(again.sectionsListVM()->sections.at(0)).movieDetailsViewModel(0);
    EXPECT_EQ(marked->movieId(), title->movieId());
    EXPECT_TRUE(marked->isFavorite());

    flag.reset();
    FavoriteToggle::send(title->movieId(), true, &host, [&](bool f) { flag = f; });
    ASSERT_TRUE(waitUntil([&] { return flag.has_value(); }));
    EXPECT_FALSE(*flag);

    const QString token = store.string("auth");
    for (const QString &line : consoleLines)
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
}

} // namespace
