// The home chain, a "See All" grid and the favourite star against the local content service; the
// launched application's start-up against it, with its answers switched through its test control.
#include "browse/support/HomeScreenFixture.h"
#include "support/sandbox/SuiteSandbox.h"

#include "browse/cells/FavoriteToggle.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/home/HomeViewModel.h"
#include "browse/tagcategory/Tag_Category_ViewModel.h"
#include "catalogue/CatalogueReplies.h"
#include "core/digest/Digest.h"
#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"
#include "support/ClosedPort.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

// The token is optional, so a login reply without one still decodes; signIn's assertion then fails
// on the empty value.
struct LoginReply {
    std::optional<QString> auth;
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

class HomeSandboxTest : public SuiteSandbox<> {
protected:
    // The in-memory store is installed before anything reads defaults, the configuration address
    // is pointed at the sandbox's remote-config path, and the shared RemoteConfig is reset so that
    // the next fetch reads from that address. Console lines are collected for the test that
    // searches them for the token.
    void SetUp() override
    {
        SuiteSandbox::SetUp();
        DefaultsStore::install(&store);
        qputenv("LUMO_REMOTE_CONFIG_URL", (sandbox->base() + "remote-config").toUtf8());
        RemoteConfig::shared().reset();
        console::setSink([this](const QString &line) { consoleLines << line; });
    }
    // Each step undoes one from SetUp in reverse order, so the sink, the store and the environment
    // are cleared before the next test installs its own.
    void TearDown() override
    {
        console::setSink({});
        DefaultsStore::install(nullptr);
        RemoteConfig::shared().reset();
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
    }

    void runChain(HomeViewModel &vm)
    {
        // The outer optional is empty until the callback runs; the inner one is std::nullopt on
        // success. This tells "not yet answered" apart from "answered without error".
        std::optional<std::optional<NetworkError>> outcome;
        vm.fetchHomeData([&](std::optional<NetworkError> e) { outcome = e; });
        // The wait is up to 20000 ms, since the chain makes several requests in turn to the local
        // service.
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
        // On failure, the message prints the error's raw value, which **outcome can only reach
        // once the equality with std::nullopt has already failed.
        ASSERT_EQ(*outcome, std::nullopt) << rawValue(**outcome).toStdString();
    }

    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        // The login sends the digest of the password, not its plain text, with a fixed number as
        // the user.
        NetworkEngine::request<LoginReply>(LumoDoruduEndpoint::login{"07700000001", lumo::passwordDigest(QStringLiteral("password1"))},
                                           [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        // The token goes into the store under "auth"; the favourite test shows that
        // FavoriteToggle::needsLogin turns false once this is set.
        store.setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    MemoryDefaultsStore store;
    QStringList consoleLines;
};

TEST_F(HomeSandboxTest, ChainFillsSliderAndSectionsWithTheLiveTvRowSecond)
{
    HomeViewModel vm;
    runChain(vm);
    // After the chain, UserManager holds the sandbox's base as the host, live TV on and beta off,
    // and the store keeps the service's title.
    EXPECT_EQ(UserManager::shared().host(), sandbox->base());
    EXPECT_TRUE(UserManager::shared().isShowTV());
    EXPECT_FALSE(UserManager::shared().beta());
    EXPECT_EQ(store.string("title"), "Lumo Sandbox");

    ASSERT_TRUE(vm.sliderListVM());
    EXPECT_GT(vm.sliderListVM()->count(), 0);
    ASSERT_TRUE(vm.sectionsListVM());
    const auto &rows = vm.sectionsListVM()->sections;
    // Six rows: the live-TV row is the one with an empty title at index 1, and every other row
    // must offer See All and hold at least one title.
    ASSERT_EQ(rows.size(), 6u); // five home sections and the live-TV row
    EXPECT_EQ(rows[1].title, QString());
    for (size_t i : {0u, 2u, 3u, 4u, 5u}) {
        SectionViewModel section(rows[i]);
        EXPECT_TRUE(section.hasSeeAll());
        EXPECT_GT(section.count(), 0) << section.title().toStdString();
    }

    // The local service's version is the released one: no update.
    std::optional<bool> found;
    // Only the found flag is kept; the reply argument is ignored here, and
    // UpdateCheckKeepsTheServicesAnswerOnlyWhenAnUpdateIsFound covers it.
    vm.checkApplicationUpdate([&](auto, bool f) { found = f; });
    ASSERT_TRUE(waitUntil([&] { return found.has_value(); }));
    EXPECT_FALSE(*found);
}

TEST_F(HomeSandboxTest, SeeAllGridOfAHomeSectionPagesThroughEveryTitleOfItsTag)
{
    HomeViewModel vm;
    runChain(vm);
    const Section &first = vm.sectionsListVM()->sections.at(0);
    // The grid request is built from the first section's tag and heading, so the grid and the
    // strip ask for the same list.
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
    // The first fetch counts as page 1 and each loadNextPage as one more. With three full pages
    // and a fourth that adds nothing, the loop ends with pages at 4, which pageNumber must equal.
    // The cap of 20 stops a service that never runs dry from hanging the test.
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
    // Ids are gathered in a set; if two titles share an id, or two lack one (both count as 0), the
    // set comes out smaller than the list.
    std::set<qint64> unique;
    for (const auto &t : grid.data())
        unique.insert(t.idOrZero());
    EXPECT_EQ(unique.size(), grid.data().size()) << "a title came twice";
}

TEST_F(HomeSandboxTest, FavouriteStarNeedsLoginThenAddsAndRemovesTheTitle)
{
    HomeViewModel vm;
    runChain(vm);
    // Before signIn the store holds no "auth", and the star asks for login.
    EXPECT_TRUE(FavoriteToggle::needsLogin());
    signIn();
    EXPECT_FALSE(FavoriteToggle::needsLogin());

    // This is the first title of the first section. It must start unmarked, or adding it could not
    // be told apart from what the service already had.
    const auto title = SectionViewModel(vm.sectionsListVM()->sections.at(0)).movieDetailsViewModel(0);
    ASSERT_TRUE(title);
    ASSERT_FALSE(title->isFavorite());
    QObject host;

    std::optional<bool> flag;
    // Passing the title's current state, false, asks for an add, and the callback reports true,
    // now marked; the second call below passes true and gets false back.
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

    // Every console line since SetUp is checked against the stored token, sign-in and both
    // favourite requests included.
    const QString token = store.string("auth");
    for (const QString &line : consoleLines)
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
}

TEST_F(HomeSandboxTest, UpdateCheckKeepsTheServicesAnswerOnlyWhenAnUpdateIsFound)
{
    const QString url = sandbox->base() + "download/lumo-1.1";
    struct Case {
        const char *name;
        QJsonObject items;
        bool found;
        qint64 force;
    };
    // The first case sends no items of its own, so the service's default answer applies and no
    // update is found. The force value is passed through as given: 2 stays 2.
    const Case cases[] = {
        {"released version", {}, false, 0},
        {"no update", {{"update", "none"}}, false, 0},
        {"optional update", {{"update", "found"}, {"force", 0}}, true, 0},
        {"forced update", {{"update", "found"}, {"force", 1}}, true, 1},
        {"any force but 0 forces", {{"update", "found"}, {"force", 2}}, true, 2},
    };
    HomeViewModel vm;
    runChain(vm);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject items = c.items;
        // Each case adds reset, the message and the address to its own items before sending them
        // through the service's control.
        items.insert("reset", true);
        items.insert("update_message", "Lumo 1.1 is out");
        items.insert("update_url", url);
        ASSERT_EQ(sandbox->control(items).status, 200);
        // The pair holds the reply the callback saw and its found flag, so both can be checked
        // against the view model's own stored state.
        std::optional<std::pair<std::optional<CheckApplicationUpdate>, bool>> outcome;
        vm.checkApplicationUpdate([&](std::optional<CheckApplicationUpdate> reply, bool found) { outcome.emplace(reply, found); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->second, c.found);
        EXPECT_EQ(vm.isFoundApplicationUpdate(), c.found);
        // The view model keeps the reply only when an update was found; for "none" and the
        // released version both the stored reply and the callback's reply are empty.
        ASSERT_EQ(vm.checkApplicationUpdateResponse().has_value(), c.found);
        ASSERT_EQ(outcome->first.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(outcome->first->message, "Lumo 1.1 is out");
            EXPECT_EQ(outcome->first->url, url);
            EXPECT_EQ(outcome->first->force, c.force);
            EXPECT_EQ(vm.checkApplicationUpdateResponse()->force, c.force);
        }
        // The application asks as the platform it stands in for, with its own version.
        const QJsonObject query = sandbox->requestLog().last().toObject().value("query").toObject();
        EXPECT_EQ(query, QJsonObject({{"platform", "ios"}, {"version", "1.0.0"}}));
    }
}

// ---- the launched application against the local content service ----

/// The whole application launched headless on the test clock against its own local content service,
/// whose answers each test switches. The application runs as the released version (1.0.0).
class HomeStartUpTest : public SuiteSandbox<HomeScreenFixture> {
protected:
    // The device info is reset to the released version before the application launches against the
    // sandbox, so the update check asks with that version.
    void SetUp() override
    {
        SuiteSandbox::SetUp();
        DeviceInfo::current().reset();
        useService(sandbox->base());
        // Push registration is refused at once, so it stays out of the service's log.
        qputenv("LUMO_PUSH_URL", closedLocalUrl().toUtf8());
        console::setSink([this](const QString &line) { consoleLines << line; });
    }
    // The sink and the push address are cleared before HomeScreenFixture::TearDown, so no console
    // line reaches consoleLines during the fixture's own teardown.
    void TearDown() override
    {
        console::setSink({});
        qunsetenv("LUMO_PUSH_URL");
        HomeScreenFixture::TearDown();
    }

    // Each switch asserts a 200 answer and prints the service's body when it is refused, so a bad
    // control item fails at the point where it is sent.
    void control(const QJsonObject &items)
    {
        const HttpReply reply = sandbox->control(items);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    }
    /// The paths of the chain's requests that the service received, in order.
    static QStringList chainRequests()
    {
        // Only these five paths are kept, in the order received; the probe, images and other
        // requests are dropped so that the chain's order can be compared on its own.
        static const QStringList chain{"/remote-config", "/check", "/new_system/api/v1/slider",
                                       "/new_system/api/v1/home", "/new_system/api/v1/version"};
        QStringList out;
        for (const QString &path : sandbox->requestPaths())
            if (chain.contains(path))
                out << path;
        return out;
    }
    // The tabs are named by their screens' objectName, in the tab bar's order.
    QStringList tabNames() const
    {
        QStringList names;
        for (ui::ViewController *vc : mainTabBarController()->viewControllers())
            names << vc->objectName();
        return names;
    }

    QStringList consoleLines;
};

TEST_F(HomeStartUpTest, ChainRunsInOrderAndStoresTheAddressTheFlagsThePairAndEveryProviderKey)
{
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    const QString version = "/new_system/api/v1/version";
    // The update check is the last request of the chain and can come after the home has filled, so
    // the test waits for it before comparing the order.
    ASSERT_TRUE(waitUntil([&] { return sandbox->requestPaths().contains(version); }));

    EXPECT_EQ(chainRequests(), QStringList({"/remote-config", "/check", "/new_system/api/v1/slider",
                                            "/new_system/api/v1/home", version}));
    // The load gate's probe comes before the chain.
    const QStringList paths = sandbox->requestPaths();
    ASSERT_TRUE(paths.contains("/probe"));
    // indexOf gives -1 for a missing path, which would pass EXPECT_LT, so the ASSERT on contains
    // comes first.
    EXPECT_LT(paths.indexOf("/probe"), paths.indexOf("/remote-config"));

    // What the service's check names, read without the application.
    HttpRequest check;
    // The test reads /check itself, outside the application, to learn what the application should
    // have stored.
    check.url = sandbox->base() + "check";
    const QJsonObject data = http(check).json().object().value("kesh").toObject().value("data").toObject();
    // An empty value is flagged at once, because (as the message says) the application would
    // remove the key instead of storing it, and the comparison below would then be unclear.
    const auto field = [&](const char *name) {
        const QString value = data.value(name).toString();
        EXPECT_FALSE(value.isEmpty()) << name << " is empty: the key would be removed, not stored";
        return value;
    };
    const QString proto = field("proto");
    // The base with its last character cut off, the slash that base() + "check" relies on; proto
    // joined to url must give exactly this.
    const QString origin = sandbox->base().chopped(1);
    EXPECT_EQ(proto + field("url"), origin);
    struct Key {
        const char *key;
        QVariant expected;
    };
    // Each stored key is compared with the service's answer; webFURL joins proto to furl, and ip
    // comes from cAddress.
    const Key keys[] = {
        {"host", sandbox->base()},
        {"beta", false},
        {"isShowTV", true},
        {"basicAuthUser", SandboxProcess::apiUser()},
        {"basicAuthPassword", SandboxProcess::apiPassword()},
        {"logo", field("logo")},
        {"title", field("title")},
        {"ip", field("cAddress")},
        {"webURL", origin},
        {"webFURL", proto + field("furl")},
        {"belongTo", field("belongTo")},
        {"country", field("country")},
        {"city", field("city")},
        {"isp", field("isp")},
        {"supportKesh", field("support_kesh")},
    };
    // The message prints both values as text, so a mismatch shows what was stored next to what was
    // expected.
    for (const Key &k : keys)
        EXPECT_EQ(store.value(k.key), k.expected)
            << k.key << ": stored " << store.value(k.key).toString().toStdString() << ", expected "
            << k.expected.toString().toStdString();
}

// hasWatch and released are sent to the service; beta and showTV are what the store must hold
// afterwards. In the Beta case, an unreleased build with watch still gives beta on and live TV
// off.
struct LiveTvCase {
    const char *name;
    bool hasWatch;
    bool released;
    bool beta;
    bool showTV;
};

// PrintTo gives gtest the case's name in failure output instead of the struct's raw bytes.
void PrintTo(const LiveTvCase &c, std::ostream *os)
{
    *os << c.name;
}

class HomeLiveTvTest : public HomeStartUpTest, public ::testing::WithParamInterface<LiveTvCase> {};

TEST_P(HomeLiveTvTest, DownloadsTabAndLiveTvRowFollowTheCheck)
{
    const LiveTvCase &c = GetParam();
    // The switch is made before launch, so the first /check the application makes already answers
    // with these values.
    control({{"has_watch", c.hasWatch}, {"released", c.released}});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    EXPECT_EQ(store.value("beta"), QVariant(c.beta));
    EXPECT_EQ(store.value("isShowTV"), QVariant(c.showTV));

    // Without live TV there are four tabs; with it, the downloads tab is inserted at index 3,
    // before the profile tab, making five.
    QStringList expected{"MovieViewController", "SeriesViewController", "homeContainer", "ProfileViewController"};
    if (c.showTV)
        expected.insert(3, "DownloadingPagingViewController");
    EXPECT_EQ(tabNames(), expected);
    EXPECT_FALSE(mainTabBarController()->isTabBarHidden());

    // Five home sections, and the live-TV row second when live TV is offered.
    ui::TableView *table = home->homeTableView();
    // Five home sections, plus the live-TV row when it is offered.
    EXPECT_EQ(table->numberOfSections(), c.showTV ? 6 : 5);
    // Row {1, 0} is the live-TV cell exactly when live TV is offered, and otherwise some other
    // cell.
    EXPECT_EQ(qobject_cast<HomeOptionsTVTableViewCell *>(table->cellForRow({1, 0})) != nullptr, c.showTV);
}

INSTANTIATE_TEST_SUITE_P(Check, HomeLiveTvTest,
                         ::testing::Values(LiveTvCase{"LiveTv", true, true, false, true},
                                           LiveTvCase{"NoLiveTv", false, true, false, false},
                                           LiveTvCase{"Beta", true, false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The buttons are kept sorted because the test sorts the shown titles before comparing, so their
// order on screen does not matter; tap names the button to press.
struct AlertCase {
    const char *name;
    qint64 force;
    QStringList buttons; // sorted
    const char *tap;
};

void PrintTo(const AlertCase &c, std::ostream *os)
{
    *os << c.name;
}

class HomeUpdateAlertTest : public HomeStartUpTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(HomeUpdateAlertTest, FoundUpdateShowsTheServicesMessageAndOffersCancelOnlyWhenNotForced)
{
    const AlertCase &c = GetParam();
    const QString url = sandbox->base() + "download/lumo-1.1";
    // Every update field is set before launch, so the application's first update check finds this
    // update.
    control({{"update", "found"}, {"force", c.force}, {"update_message", "Lumo 1.1 is out"}, {"update_url", url}});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    ASSERT_TRUE(waitForAlert());
    // The console line is built from the case's force, "The force 0" or "The force 1".
    EXPECT_TRUE(consoleLines.contains(QStringLiteral("The force %1").arg(c.force)));

    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->title(), "Application update");
    EXPECT_EQ(shown[0]->message(), "Lumo 1.1 is out");
    QStringList titles = buttonTitles(shown[0]);
    titles.sort();
    EXPECT_EQ(titles, c.buttons);

    // The index is taken from the unsorted titles, because the sorted copy above no longer matches
    // the alert's button order.
    tapAlertButton(shown[0], int(buttonTitles(shown[0]).indexOf(c.tap)));
    EXPECT_TRUE(alerts().isEmpty());
    // UPDATE must open exactly the service's address once; CANCEL must open nothing.
    if (QLatin1String(c.tap) == QLatin1String("UPDATE"))
        EXPECT_EQ(openedUrls, QList<QUrl>({QUrl(url)}));
    else
        EXPECT_TRUE(openedUrls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Force, HomeUpdateAlertTest,
                         ::testing::Values(AlertCase{"OptionalCancelled", 0, {"CANCEL", "UPDATE"}, "CANCEL"},
                                           AlertCase{"OptionalUpdated", 0, {"CANCEL", "UPDATE"}, "UPDATE"},
                                           AlertCase{"Forced", 1, {"UPDATE"}, "UPDATE"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HomeStartUpTest, FailedConfigurationFetchShowsTryAgainAndTheRetryFillsTheHomeOnceTheServiceAnswers)
{
    // The configuration fetch is made to fail with 500 before launch, so the chain stops at its
    // first step.
    control({{"remote_config_status", 500}});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(showsEmptyState());
    EXPECT_EQ(IllustrationManager::shared().label()->text(), "Something wen't wrong, try again please.");
    ASSERT_TRUE(IllustrationManager::shared().button());
    EXPECT_EQ(IllustrationManager::shared().button()->text(), "Try Again!");
    EXPECT_FALSE(home->homeNavigationView()->isVisible());
    EXPECT_TRUE(consoleLines.contains("The error"));
    // The chain stopped at the configuration: nothing was asked after it, nothing stored.
    EXPECT_EQ(chainRequests(), QStringList({"/remote-config"}));
    // None of the keys that a good configuration or check would store exist after the failure.
    for (const char *key : {"host", "basicAuthUser", "basicAuthPassword", "isShowTV"})
        EXPECT_FALSE(store.contains(key)) << key;

    // The configuration answers again, and the log is cleared so the five paths counted below come
    // from the retry alone.
    control({{"remote_config_status", 200}, {"clear_log", true}});
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    // Try Again goes back through the load gate before the chain starts, so the gate is run before
    // waiting for the fill.
    runLoadGate();
    ASSERT_TRUE(isFilled());
    EXPECT_FALSE(showsEmptyState());
    // The update check may come after the fill, so the test waits until all five requests are in.
    ASSERT_TRUE(waitUntil([&] { return chainRequests().size() == 5; }));
    EXPECT_EQ(chainRequests(), QStringList({"/remote-config", "/check", "/new_system/api/v1/slider",
                                            "/new_system/api/v1/home", "/new_system/api/v1/version"}));
    EXPECT_EQ(store.string("host"), sandbox->base());
    // Six sections: the five from the service and the live-TV row.
    EXPECT_EQ(home->homeTableView()->numberOfSections(), 6);
    EXPECT_GT(home->homeSliderDataSource()->numberOfItems(), 0);
}

struct ConfigurationCase {
    const char *name;
    // The body is JSON in which every %1 is replaced by the local service's address before it is
    // served.
    const char *body; // %1: the local service's address
};

void PrintTo(const ConfigurationCase &c, std::ostream *os)
{
    *os << c.name;
}

class HomeConfigurationTest : public HomeStartUpTest, public ::testing::WithParamInterface<ConfigurationCase> {
protected:
    /// The application ends and starts again over the same folders and defaults, with a
    /// configuration fetched afresh, as the next launch does.
    HomeViewController *relaunchHome()
    {
        // The application is torn down and its deferred deletions flushed so the old screens are
        // gone; home is cleared so that nothing reaches a destroyed screen; and the configuration
        // is reset so the relaunch fetches it again.
        Application::shared().tearDown();
        ScreenTester::flushDeletes();
        home = nullptr;
        RemoteConfig::shared().reset();
        return launchHome();
    }
};

// A configuration lacking the address, the user or the password would store empty text over the
// last good values, and every request after it would be turned down.
TEST_P(HomeConfigurationTest, AConfigurationLackingOneOfTheThreeKeepsTheLastGoodValuesAndOffersTryAgain)
{
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    // These are the values the first, good launch stored; they must outlive the broken
    // configuration below.
    const QHash<QString, QVariant> good{{"host", sandbox->base()},
                                        {"basicAuthUser", SandboxProcess::apiUser()},
                                        {"basicAuthPassword", SandboxProcess::apiPassword()}};
    for (auto it = good.begin(); it != good.end(); ++it)
        ASSERT_EQ(store.value(it.key()), it.value()) << it.key().toStdString();
    // The first launch's chain ends with the update check; none of it may count for the next.
    ASSERT_TRUE(waitUntil([&] { return sandbox->requestPaths().contains("/new_system/api/v1/version"); }));

    // The scripted config service now serves the case's body, and the application is pointed at
    // it. For PasswordMissing, for example, the body has a base and a user but no p_api.
    config.on("/remote-config", ScriptedService::Reply{200, QString::fromLatin1(GetParam().body).replace("%1", sandbox->base()).toUtf8()});
    qputenv("LUMO_REMOTE_CONFIG_URL", (config.base() + "remote-config").toUtf8());
    // The sandbox's log is cleared, so any chain request the relaunch makes there would show up
    // below.
    control({{"clear_log", true}});
    consoleLines.clear();
    ASSERT_TRUE(relaunchHome());
    ASSERT_TRUE(showsEmptyState());
    ASSERT_TRUE(IllustrationManager::shared().button());
    EXPECT_EQ(IllustrationManager::shared().button()->text(), "Try Again!");
    EXPECT_TRUE(consoleLines.contains("The error"));
    EXPECT_TRUE(config.paths().contains("/remote-config"));
    // The configuration went to the config service, so the sandbox logs no chain request at all:
    // not even /remote-config, which config.paths holds instead.
    EXPECT_EQ(chainRequests(), QStringList()) << "the chain stops at the configuration";
    // The stored values are unchanged: the broken configuration neither overwrote nor removed
    // them.
    for (auto it = good.begin(); it != good.end(); ++it)
        EXPECT_EQ(store.value(it.key()), it.value()) << it.key().toStdString();

    // Whole again, the configuration lets Try Again fill the home.
    useService(sandbox->base());
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    runLoadGate();
    EXPECT_TRUE(isFilled());
    // After the good retry, the stored password is still the one from the first launch.
    EXPECT_EQ(store.value("basicAuthPassword"), good.value("basicAuthPassword"));
}

// Each case breaks exactly one of the three values: the password as a number, missing or empty;
// the user missing or null; or the address empty or a number.
INSTANTIATE_TEST_SUITE_P(Values, HomeConfigurationTest,
                         ::testing::Values(
                             ConfigurationCase{"PasswordANumber", R"({"base":"%1","u_api":"lumo","p_api":12345})"},
                             ConfigurationCase{"PasswordMissing", R"({"base":"%1","u_api":"lumo"})"},
                             ConfigurationCase{"PasswordEmpty", R"({"base":"%1","u_api":"lumo","p_api":""})"},
                             ConfigurationCase{"UserMissing", R"({"base":"%1","p_api":"dorudu-sandbox"})"},
                             ConfigurationCase{"UserNull", R"({"base":"%1","u_api":null,"p_api":"dorudu-sandbox"})"},
                             ConfigurationCase{"AddressEmpty", R"({"base":"","u_api":"lumo","p_api":"dorudu-sandbox"})"},
                             ConfigurationCase{"AddressANumber", R"({"base":8765,"u_api":"lumo","p_api":"dorudu-sandbox"})"}),
                         [](const auto &info) { return std::string(info.param.name); });

class HomeUpdateAddressTest : public HomeStartUpTest, public ::testing::WithParamInterface<const char *> {};

// UPDATE hands only a web address to the desktop: an update reply naming a file of the viewer's or
// an address of another scheme opens nothing, and the home stays.
TEST_P(HomeUpdateAddressTest, AnUpdateLinkOfAnotherSchemeOpensNothing)
{
    // With force 0 both buttons are offered, and the case's address is given as the update link.
    control({{"update", "found"}, {"force", 0}, {"update_message", "Lumo 1.1 is out"}, {"update_url", GetParam()}});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    ASSERT_TRUE(waitForAlert());
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    tapAlertButton(shown[0], int(buttonTitles(shown[0]).indexOf("UPDATE")));
    EXPECT_TRUE(alerts().isEmpty());
    // value(0) yields an empty address when nothing was opened, so the message stays printable
    // whether or not the list is empty.
    EXPECT_TRUE(openedUrls.isEmpty()) << openedUrls.value(0).toString().toStdString();
    EXPECT_TRUE(isFilled());
}

// Each case is named after its address's scheme, so the schemes must all differ for gtest to
// accept the names.
INSTANTIATE_TEST_SUITE_P(Schemes, HomeUpdateAddressTest,
                         ::testing::Values("file:///etc/hostname", "fdclose://4294967299", "fd://0",
                                           "data:text/html,<b>update</b>", "qrc:/i18n/en.qm", "smb://server/share/lumo",
                                           "edl:///etc/hostname,0,2", "av://lavfi:testsrc"),
                         [](const auto &info) { return std::string(QUrl(QString::fromLatin1(info.param)).scheme().toLatin1()); });

} // namespace
