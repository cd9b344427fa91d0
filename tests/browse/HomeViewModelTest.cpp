// The start-up chain of the home view model against scripted services: order of the steps,
// what the server check writes, the tab-bar reveal, failures and retries, the update check.
#include "browse/support/HomeFixture.h"

#include "browse/home/HomeViewModel.h"
#include "browse/home/TabBarReveal.h"
#include "core/json/JsonDecode.h"
#include "core/user/UserManager.h"
#include "platform/ui/core/TabBarController.h"
#include "support/Wait.h"

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

class HomeViewModelTest : public HomeChainFixture {
protected:
    /// Runs one pass of the chain and returns what its completion received.
    std::optional<NetworkError> runChain(HomeViewModel &vm)
    {
        std::optional<std::optional<NetworkError>> outcome;
        vm.fetchHomeData([&](std::optional<NetworkError> error) {
            EXPECT_FALSE(outcome.has_value()) << "completion called twice";
            outcome = error;
        });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "the chain never completed";
        return outcome.value_or(NetworkError::unknownError);
    }

    /// Five plain tabs named as the shell names them.
    std::unique_ptr<ui::TabBarController> fiveTabs()
    {
        auto tabs = std::make_unique<ui::TabBarController>();
        QList<ui::ViewController *> list;
        for (const char *name : {"home", "series", "films", "downloads", "profile"}) {
            auto *vc = new ui::ViewController;
            vc->setObjectName(QString::fromLatin1(name));
            list << vc;
        }
        tabs->setViewControllers(list);
        tabs->setTabBarHidden(true);
        return tabs;
    }

    static QStringList tabNames(ui::TabBarController &tabs)
    {
        QStringList out;
        for (ui::ViewController *vc : tabs.viewControllers())
            out << vc->objectName();
        return out;
    }
};

TEST_F(HomeViewModelTest, ChainRunsStepByStepAndWritesTheCheckBeforeTheRevealAndTheProviderKeys)
{
    auto tabs = fiveTabs();
    HomeViewModel vm;
    vm.setTabBarLookup([&] {
        store.setValue(QStringLiteral("reveal-marker"), true); // shows where the reveal falls among the writes
        return tabs.get();
    });

    ASSERT_EQ(runChain(vm), std::nullopt);

    // The configuration names the check's address; the check names the address of the rest.
    EXPECT_EQ(config.paths().join(' ').toStdString(), "/remote-config /check");
    EXPECT_EQ(api.paths().join(' ').toStdString(), "/new_system/api/v1/slider /new_system/api/v1/home");
    EXPECT_EQ(config.requests().at(1).header("Authorization"), "Basic " + QByteArray("lumo:secret-pair").toBase64());

    const QStringList expectedWrites{"host", "beta", "isShowTV", "reveal-marker", "logo", "title", "ip", "webURL",
                                     "webFURL", "belongTo", "country", "city", "isp", "supportKesh"};
    const qsizetype from = store.writes.lastIndexOf(QStringLiteral("basicAuthPassword")) + 1;
    QStringList chainWrites = store.writes.mid(from);
    chainWrites.removeIf([](const QString &key) { return key.startsWith(QLatin1String("lumo.")); }); // device identity
    EXPECT_EQ(chainWrites.join(' ').toStdString(), expectedWrites.join(' ').toStdString());

    const UserManager &user = UserManager::shared();
    EXPECT_EQ(user.host(), api.base());
    EXPECT_FALSE(user.beta());
    EXPECT_TRUE(user.isShowTV());
    EXPECT_EQ(store.string("webURL"), QStringLiteral("http://127.0.0.1:%1").arg(api.port()));
    EXPECT_EQ(store.string("webFURL"), QStringLiteral("http://127.0.0.1:%1/web").arg(api.port()));
    EXPECT_EQ(store.string("ip"), "10.0.0.1");
    EXPECT_EQ(store.string("supportKesh"), "1");

    // With live TV all five tabs stay; the bar fades in over one second of the clock.
    EXPECT_EQ(tabs->viewControllers().size(), 5);
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_LT(tabs->tabBarAlpha(), 1.0);
    clock.advance(kTabBarRevealSeconds);
    EXPECT_DOUBLE_EQ(tabs->tabBarAlpha(), 1.0);

    ASSERT_TRUE(vm.sliderListVM().has_value());
    EXPECT_EQ(vm.sliderListVM()->count(), 2);
    ASSERT_NE(vm.sectionsListVM(), nullptr);
    const auto &rows = vm.sectionsListVM()->sections;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].heading(), "S0");
    EXPECT_EQ(rows[1].title, QString()); // the live-TV row
    EXPECT_FALSE(rows[1].tag || rows[1].data || rows[1].category);
    EXPECT_EQ(rows[2].heading(), "S1");
    EXPECT_EQ(rows[3].heading(), "S2");
}

TEST_F(HomeViewModelTest, WithoutLiveTvTheDownloadsTabGoesOnceAndARetryKeepsTheOtherFour)
{
    serveCheck(checkReply(/*released*/ false, /*hasWatch*/ true)); // a beta build never offers TV
    api.on("/new_system/api/v1/slider", ScriptedService::Reply{500, jsonText("{'message':'boom'}")});
    auto tabs = fiveTabs();
    HomeViewModel vm;
    vm.setTabBarLookup([&] { return tabs.get(); });

    EXPECT_EQ(runChain(vm), NetworkError::faieldDecode);
    EXPECT_TRUE(UserManager::shared().beta());
    EXPECT_FALSE(UserManager::shared().isShowTV());
    EXPECT_EQ(tabNames(*tabs), QStringList({"home", "series", "films", "profile"}));
    EXPECT_FALSE(vm.sliderListVM().has_value());

    api.on("/new_system/api/v1/slider", ScriptedService::Reply{200, jsonText("[]")});
    EXPECT_EQ(runChain(vm), std::nullopt);
    EXPECT_EQ(tabNames(*tabs), QStringList({"home", "series", "films", "profile"}));
    // No live-TV row without live TV.
    EXPECT_EQ(vm.sectionsListVM()->count(), 3);
}

TEST_F(HomeViewModelTest, FailedConfigurationFetchIsReportedAndTryAgainRunsTheWholeChain)
{
    config.on("/remote-config", ScriptedService::Reply{503, "{}"});
    HomeViewModel vm;

    EXPECT_EQ(runChain(vm), NetworkError::unknownError);
    EXPECT_EQ(config.paths(), QStringList({"/remote-config"}));
    EXPECT_TRUE(api.paths().isEmpty());
    EXPECT_FALSE(vm.sectionsListVM());

    config.on("/remote-config", ScriptedService::Reply{
        200, QStringLiteral(R"({"base":"%1","u_api":"lumo","p_api":"secret-pair"})").arg(config.base()).toUtf8()});
    EXPECT_EQ(runChain(vm), std::nullopt);
    EXPECT_EQ(config.paths(), QStringList({"/remote-config", "/remote-config", "/check"}));
    ASSERT_TRUE(vm.sectionsListVM());
    EXPECT_EQ(vm.sectionsListVM()->count(), 4);
}

TEST_F(HomeViewModelTest, AFailedCheckStopsTheChainAndStoresNothing)
{
    serveCheck(QByteArray("<html>maintenance</html>"));
    HomeViewModel vm;
    EXPECT_EQ(runChain(vm), NetworkError::faieldDecode);
    EXPECT_TRUE(api.paths().isEmpty());
    EXPECT_EQ(UserManager::shared().host(), config.base()); // still the configuration's address
    EXPECT_FALSE(store.contains("beta"));
    EXPECT_FALSE(store.contains("title"));
}

TEST_F(HomeViewModelTest, FailedSectionsKeepTheSliderOfThisPass)
{
    api.on("/new_system/api/v1/home", ScriptedService::Reply{422, jsonText("{'code':'error','message':'All fields are required'}")});
    HomeViewModel vm;
    EXPECT_EQ(runChain(vm), NetworkError::validation);
    EXPECT_TRUE(vm.sliderListVM().has_value());
    EXPECT_FALSE(vm.sectionsListVM());
}

TEST_F(HomeViewModelTest, EmptySectionsWithLiveTvGiveTheLiveTvRowAlone)
{
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, "[]"});
    HomeViewModel vm;
    ASSERT_EQ(runChain(vm), std::nullopt);
    ASSERT_TRUE(vm.sectionsListVM());
    ASSERT_EQ(vm.sectionsListVM()->count(), 1);
    EXPECT_EQ(vm.sectionsListVM()->sections[0].title, QString());
}

TEST_F(HomeViewModelTest, ReleasedViewModelEndsTheChainSilently)
{
    auto vm = std::make_unique<HomeViewModel>();
    // The screen goes away while the server check is on its way.
    config.on("/check", [&](const ScriptedService::Request &) {
        vm.reset();
        return ScriptedService::Reply{200, checkReply(true, true)};
    });
    bool called = false;
    vm->fetchHomeData([&](std::optional<NetworkError>) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return !vm; }));
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(called);
    EXPECT_TRUE(api.paths().isEmpty()) << "the slider was asked for a view model that is gone";
}

TEST_F(HomeViewModelTest, TheLoginTokenNeverReachesTheConsole)
{
    store.setValue(QStringLiteral("auth"), QStringLiteral("tok-SECRET-4242"));
    HomeViewModel vm;
    ASSERT_EQ(runChain(vm), std::nullopt);
    ASSERT_FALSE(consoleLines.isEmpty());
    EXPECT_EQ(api.requests().at(0).header("AuthKey"), "tok-SECRET-4242"); // it is sent...
    for (const QString &line : consoleLines)
        EXPECT_FALSE(line.contains("tok-SECRET-4242")) << line.toStdString(); // ...but never printed
}

// ---- the update check ----

struct UpdateCase {
    const char *name;
    int status;
    QByteArray body;
    bool found;
};

class UpdateCheckTest : public HomeViewModelTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheckTest, OnlyCodeFoundRecordsAnUpdate)
{
    const UpdateCase &c = GetParam();
    HomeViewModel vm;
    // A found update first, so that every other outcome must clear it.
    api.on("/new_system/api/v1/version", ScriptedService::Reply{200, updateReply("found", 0)});
    store.setValue(QStringLiteral("host"), api.base());
    bool done = false;
    vm.checkApplicationUpdate([&](auto, bool) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(vm.isFoundApplicationUpdate());

    api.on("/new_system/api/v1/version", ScriptedService::Reply{c.status, c.body});
    std::optional<std::pair<std::optional<CheckApplicationUpdate>, bool>> got;
    vm.checkApplicationUpdate([&](std::optional<CheckApplicationUpdate> reply, bool found) { got.emplace(reply, found); });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));

    EXPECT_EQ(got->second, c.found);
    EXPECT_EQ(got->first.has_value(), c.found);
    EXPECT_EQ(vm.isFoundApplicationUpdate(), c.found);
    EXPECT_EQ(vm.checkApplicationUpdateResponse().has_value(), c.found);
    const auto &request = api.requests().last();
    EXPECT_EQ(request.query.queryItemValue("platform"), "ios");
    EXPECT_EQ(request.query.queryItemValue("version"), kVersion);
}

INSTANTIATE_TEST_SUITE_P(Replies, UpdateCheckTest,
    ::testing::Values(UpdateCase{"ForcedUpdate", 200, updateReply("found", 1), true},
                      UpdateCase{"OptionalUpdate", 200, updateReply("found", 0), true},
                      UpdateCase{"OtherLetterCase", 200, updateReply("Found", 1), false},
                      UpdateCase{"NoUpdate", 200, updateReply("none", 0), false},
                      UpdateCase{"MissingField", 200, jsonText("{'code':'found','message':'m'}"), false},
                      UpdateCase{"ServerError", 500, jsonText("{'message':'x'}"), false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- what one server-check reply writes ----

struct CheckCase {
    const char *name;
    const char *reply; // single-quoted JSON; VERSION stands for the running version
    QString host;
    bool beta;
    bool isShowTV;
    QStringList providerKeys; // the provider keys left in the store
};

class ServerCheckStoreTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override
    {
        DefaultsStore::install(&store);
        DeviceInfo::current().overrideAppVersion(QStringLiteral("2.4.0"));
        // Values of an earlier launch, which the new reply must replace or remove.
        for (const char *key : {"logo", "title", "ip", "webURL", "webFURL", "belongTo", "country", "city", "isp", "supportKesh"})
            store.setValue(QString::fromLatin1(key), QStringLiteral("old"));
    }
    void TearDown() override
    {
        DefaultsStore::install(nullptr);
        DeviceInfo::current().reset();
    }
    MemoryDefaultsStore store;
};

TEST_P(ServerCheckStoreTest, WritesAddressFlagsAndProviderKeys)
{
    const CheckCase &c = GetParam();
    QByteArray text = jsonText(c.reply);
    text.replace("VERSION", "2.4.0");
    json::DecodeError error;
    const std::optional<Check> check = json::decode<Check>(text, &error);
    ASSERT_TRUE(check.has_value()) << error.toString().toStdString();

    HomeViewModel::storeServerCheck(*check);
    HomeViewModel::storeProviderInfo(*check);

    EXPECT_EQ(store.string("host"), c.host);
    EXPECT_EQ(store.value("beta"), QVariant(c.beta));
    EXPECT_EQ(store.value("isShowTV"), QVariant(c.isShowTV));
    QStringList left;
    for (const char *key : {"logo", "title", "ip", "webURL", "webFURL", "belongTo", "country", "city", "isp", "supportKesh"})
        if (store.contains(QString::fromLatin1(key)))
            left << QString::fromLatin1(key);
    EXPECT_EQ(left, c.providerKeys);
    EXPECT_FALSE(store.snapshot().values().contains(QVariant(QString()))) << "an empty text was stored";
}

const QStringList kAllProviderKeys{"logo", "title", "ip", "webURL", "webFURL", "belongTo", "country", "city", "isp", "supportKesh"};

INSTANTIATE_TEST_SUITE_P(Replies, ServerCheckStoreTest,
    ::testing::Values(
        CheckCase{"ReleasedWithTv",
                  "{'kesh':{'data':{'proto':'https://','url':'api.example','furl':'f.example','logo':'l','title':'t',"
                  "'cAddress':'1.2.3.4','belongTo':'b','country':'c','city':'ci','isp':'i','support_kesh':'s',"
                  "'has_watch':true}},'passed':['1.0','VERSION']}",
                  "https://api.example/", false, true, kAllProviderKeys},
        CheckCase{"NoPassedListIsBetaAndHidesTv",
                  "{'kesh':{'data':{'proto':'https://','url':'api.example','has_watch':true}}}",
                  "https://api.example/", true, false, {"webURL", "webFURL"}},
        CheckCase{"ReleasedWithoutWatch",
                  "{'kesh':{'data':{'proto':'https://','url':'api.example','has_watch':false}},'passed':['VERSION']}",
                  "https://api.example/", false, false, {"webURL", "webFURL"}},
        CheckCase{"NoKeshBlockRemovesEveryProviderKey", "{'passed':['VERSION']}", "/", false, false, {}},
        CheckCase{"KeshWithoutData", "{'kesh':{'status':'ok'},'passed':['VERSION']}", "/", false, false, {}},
        CheckCase{"UrlEndingInSlashGivesTwoSlashes",
                  "{'kesh':{'data':{'proto':'http://','url':'h.example/','has_watch':true}},'passed':['VERSION']}",
                  "http://h.example//", false, true, {"webURL", "webFURL"}},
        CheckCase{"EmptyFieldsRemoveTheirKeys",
                  "{'kesh':{'data':{'url':'h','title':'','logo':'','isp':'Loop','has_watch':true}},'passed':['VERSION']}",
                  "h/", false, true, {"webURL", "isp"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
