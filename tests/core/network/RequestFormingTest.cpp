#include "core/digest/Digest.h"
#include "core/network/LumoDoruduEndpoint.h"
#include "core/network/ResponseModel.h"
#include "core/support/EngineFixture.h"

#include <thread>

using lumo::LumoDoruduEndpoint;
using lumo::NetworkError;
using lumo::ResponseModel;
using lumo::test::EngineFixture;
using E = LumoDoruduEndpoint;

namespace {

struct UrlCase {
    const char *name;
    LumoDoruduEndpoint endpoint;
    const char *target; ///< the request-target the server sees
};

void PrintTo(const UrlCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequestUrl : public EngineFixture, public ::testing::WithParamInterface<UrlCase> {};

} // namespace

TEST_P(RequestUrl, ServerSeesExactTarget)
{
    const UrlCase &c = GetParam();
    run<ResponseModel>(c.endpoint);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.last().target.toStdString(), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RequestUrl,
    ::testing::Values(
        // The address keeps "//check" (see FullAddressKeepsDoubleSlash); Qt's HTTP layer sends
        // the path with repeated separators folded, so the server sees one slash.
        UrlCase{"checkOnTheWire", E::check{}, "/check?"},
        UrlCase{"noParametersGiveBareQuestionMark", E::slider{}, "/new_system/api/v1/slider?"},
        UrlCase{"singleItem", E::fetchMovie{42}, "/new_system/api/v1/getMovie?id=42"},
        UrlCase{"titlesOutsideApiPrefix", E::getMovieTitles{}, "/data/title.json?"},
        UrlCase{"tagWithBlankAndArabic",
                E::tag_category{lumo::TypeOfSeeAll::tag, {}, 1, QStringLiteral("Top 10 عربي")},
                "/new_system/api/v1/homeView/Top%2010%20%D8%B9%D8%B1%D8%A8%D9%8A?sorttype=&sortby=&year=&imdbrate="
                "&views=&genre=&lastupdate=&adddate=&page=1&type=tag"},
        UrlCase{"tagWithPercentAndQuestionMark", E::tag_category{lumo::TypeOfSeeAll::tag, {}, 2, QStringLiteral("50%?#")},
                "/new_system/api/v1/homeView/50%25%3F%23?sorttype=&sortby=&year=&imdbrate=&views=&genre=&lastupdate="
                "&adddate=&page=2&type=tag"},
        UrlCase{"tagWithSlashStaysOneSegment", E::tag_category{lumo::TypeOfSeeAll::tag, {}, 1, QStringLiteral("Sci-Fi/Fantasy")},
                "/new_system/api/v1/homeView/Sci-Fi%2FFantasy?sorttype=&sortby=&year=&imdbrate=&views=&genre="
                "&lastupdate=&adddate=&page=1&type=tag"},
        UrlCase{"tagOfDotsNamesNoOtherPath", E::tag_category{lumo::TypeOfSeeAll::tag, {}, 1, QStringLiteral("../login")},
                "/new_system/api/v1/homeView/..%2Flogin?sorttype=&sortby=&year=&imdbrate=&views=&genre="
                "&lastupdate=&adddate=&page=1&type=tag"},
        UrlCase{"plusAmpersandAndEqualsSurvive", E::search{QStringLiteral("a+b&c=d é"), {}, 1},
                "/new_system/api/v1/search?keyword=a%2Bb%26c%3Dd%20%C3%A9&year=&genre=&sortBy=&sortType=&page=1"}),
    [](const ::testing::TestParamInfo<UrlCase> &info) { return std::string(info.param.name); });

TEST(FullAddress, FullAddressKeepsDoubleSlash)
{
    const QUrl url = lumo::NetworkEngine::fullAddress(QStringLiteral("http://127.0.0.1:8765/"), LumoDoruduEndpoint(E::check{}));
    EXPECT_EQ(url.toEncoded(), QByteArray("http://127.0.0.1:8765//check?"));
    const QUrl titles = lumo::NetworkEngine::fullAddress(QStringLiteral("http://h/api"), LumoDoruduEndpoint(E::getMovieTitles{}));
    EXPECT_EQ(titles.toEncoded(), QByteArray("http://h/api/data/title.json?"));
    // A host name outside ASCII travels in its ASCII form rather than as mangled bytes.
    const QUrl idn = lumo::NetworkEngine::fullAddress(QStringLiteral("http://bücher.example/"), LumoDoruduEndpoint(E::slider{}));
    EXPECT_EQ(idn.toEncoded(), QByteArray("http://xn--bcher-kva.example/new_system/api/v1/slider?"));
}

TEST_F(EngineFixture, BaseWithoutTrailingSlashGetsOne)
{
    store().setValue(QStringLiteral("host"), server.baseUrl().chopped(1));
    run<ResponseModel>(E::slider{});
    EXPECT_EQ(server.last().target, QByteArray("/new_system/api/v1/slider?"));
}

TEST_F(EngineFixture, PostCarriesItemsInQueryAndNoBody)
{
    run<ResponseModel>(E::addMovieToFavorite{7});
    const auto seen = server.last();
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.target, QByteArray("/new_system/api/v1/addFavorite?movie_id=7"));
    EXPECT_TRUE(seen.body.isEmpty());
    EXPECT_EQ(seen.header("Content-Length").value_or("0"), QByteArray("0"));
    EXPECT_EQ(seen.header("Content-Type"), QByteArray("Application/json"));
}

TEST_F(EngineFixture, CommonHeadersWhenLoggedInWithFullDeviceInfo)
{
    store().setValue(QStringLiteral("auth"), QStringLiteral("tok-123"));
    lumo::Localization::shared().setLanguageCode(QStringLiteral("ku"));
    run<ResponseModel>(E::myInfo{});
    const auto seen = server.last();
    EXPECT_EQ(seen.header("Accept"), QByteArray("Application/json"));
    EXPECT_EQ(seen.header("Content-Type"), QByteArray("Application/json"));
    EXPECT_EQ(seen.header("Authorization"), "Basic " + QByteArray("user:pa:ss").toBase64());
    EXPECT_EQ(seen.header("AuthKey"), QByteArray("tok-123"));
    EXPECT_EQ(seen.header("Accept-Language"), QByteArray("ku"));
    EXPECT_EQ(seen.header("kesh-ver"), QByteArray("2.3"));
    EXPECT_EQ(seen.header("kesh-udid"), QByteArray("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    EXPECT_EQ(seen.header("kesh-type"), QByteArray("16.4"));
    EXPECT_EQ(seen.header("kesh-os"), QByteArray("iPhone"));
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("JUGR-HQD-SQJU-ISRKV"));
    for (const char *once : {"Authorization", "AuthKey", "Accept-Language", "User-Agent", "kesh-os"})
        EXPECT_EQ(seen.headerValues(once).size(), 1) << once;
}

TEST_F(EngineFixture, ConditionalHeaders)
{
    struct Step {
        const char *name;
        std::function<void()> arrange;
        bool authKey;
        bool keshTrio;
        QByteArray os;
        QByteArray authorization;
    };
    const QByteArray pairAuth = "Basic " + QByteArray("user:pa:ss").toBase64();
    const std::vector<Step> steps = {
        {"loggedOut", [] {}, false, true, "iPhone", pairAuth},
        {"noVendorId", [] { lumo::DeviceInfo::current().overrideIdentifierForVendor(std::nullopt); }, false, false,
         "iPhone", pairAuth},
        {"noVersion",
         [] {
             lumo::DeviceInfo::current().reset();
             lumo::DeviceInfo::current().overrideAppVersion(std::nullopt);
         },
         false, false, "iPhone", pairAuth},
        {"tablet",
         [] {
             lumo::DeviceInfo::current().overrideAppVersion(QStringLiteral("2.3"));
             lumo::DeviceInfo::current().setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
         },
         false, true, "iPad", pairAuth},
        {"emptyBasicPair",
         [this] {
             store().setValue(QStringLiteral("basicAuthUser"), QString());
             store().remove(QStringLiteral("basicAuthPassword"));
         },
         false, true, "iPad", "Basic Og=="},
    };
    for (const Step &step : steps) {
        step.arrange();
        run<ResponseModel>(E::slider{});
        const auto seen = server.last();
        EXPECT_EQ(seen.header("AuthKey").has_value(), step.authKey) << step.name;
        for (const char *name : {"kesh-ver", "kesh-udid", "kesh-type"})
            EXPECT_EQ(seen.header(name).has_value(), step.keshTrio) << step.name << " " << name;
        EXPECT_EQ(seen.header("kesh-os"), step.os) << step.name;
        EXPECT_EQ(seen.header("User-Agent"), QByteArray("JUGR-HQD-SQJU-ISRKV")) << step.name;
        EXPECT_EQ(seen.header("Authorization"), step.authorization) << step.name;
    }
}

TEST_F(EngineFixture, StartingLanguageCodeTravelsBeforeAnyChoice)
{
    store().remove(QString::fromLatin1(lumo::kPreferredLanguageKey));
    lumo::Localization::shared().reset();
    const QString starting = lumo::Localization::shared().currentLanguageCode();
    run<ResponseModel>(E::slider{});
    EXPECT_EQ(server.last().header("Accept-Language"), starting.toUtf8());
}

TEST_F(EngineFixture, MissingOrUnusableAddressFailsOnMainThreadWithoutSending)
{
    for (const QString &host : {QString(), QStringLiteral("http://bad host/")}) {
        store().setValue(QStringLiteral("host"), host);
        const auto received = run<ResponseModel>(E::slider{}, 2000);
        ASSERT_EQ(received.calls, 1) << host.toStdString();
        EXPECT_TRUE(received.onMainThread);
        ASSERT_FALSE(received.result->isSuccess());
        EXPECT_EQ(received.result->error(), NetworkError::unknownError);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(EngineFixture, ConsoleNeverShowsPasswordsTokensOrCredentials)
{
    const QString digest = lumo::passwordDigest(QStringLiteral("secret1"));
    store().setValue(QStringLiteral("auth"), QStringLiteral("tok-SECRET"));
    server.respond({.body = R"({"code":"done","token":"tok-NEW","user":{"api_token":"tok-NESTED","name":"Dara"}})"});
    run<ResponseModel>(E::login{QStringLiteral("0750"), digest});
    run<ResponseModel>(E::updateToken{QStringLiteral("fcm-OLD"), QStringLiteral("tok-SECRET")});
    run<ResponseModel>(E::updateUserInfo{{}, {}, {}, {}, {}, 0, {}, QStringLiteral("secret1"), {}, {}});
    const QString all = printed.join(QLatin1Char('\n'));
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.contains(QStringLiteral("new_system/api/v1/login"))) << "requests are still printed";
    EXPECT_TRUE(all.contains(QStringLiteral("Dara"))) << "bodies are still printed";
    for (const QString &secret : {digest, QStringLiteral("tok-SECRET"), QStringLiteral("tok-NEW"),
                                  QStringLiteral("tok-NESTED"), QStringLiteral("fcm-OLD"),
                                  QString::fromLatin1(QByteArray("user:pa:ss").toBase64())})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

TEST_F(EngineFixture, RequestsStartedTogetherCompleteIndependently)
{
    server.setHandler([](const lumo::test::RecordedRequest &r) {
        return lumo::test::Reply{.body = r.target.contains("getMovie") ? R"({"code":"a"})" : R"({"code":"b"})"};
    });
    std::optional<lumo::Result<ResponseModel>> a, b;
    lumo::NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint(E::fetchMovie{1}),
                                                [&](lumo::Result<ResponseModel> r) { a.emplace(std::move(r)); });
    lumo::NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint(E::slider{}),
                                                [&](lumo::Result<ResponseModel> r) { b.emplace(std::move(r)); });
    ASSERT_TRUE(lumo::test::waitUntil([&] { return a && b; }));
    EXPECT_EQ(a->value().code, QStringLiteral("a"));
    EXPECT_EQ(b->value().code, QStringLiteral("b"));
}

TEST_F(EngineFixture, RequestMadeOnAnotherThreadCompletesOnMainThread)
{
    std::optional<bool> onMain;
    std::thread worker([&] {
        lumo::NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint(E::slider{}),
                                                    [&](lumo::Result<ResponseModel>) { onMain = lumo::isMainThread(); });
    });
    worker.join();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return onMain.has_value(); }));
    EXPECT_TRUE(*onMain);
}

TEST_F(EngineFixture, AddHeadersSetsAcceptButAppendsToExistingValues)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1/")));
    request.setRawHeader("Accept", "text/html");
    request.setRawHeader("User-Agent", "Earlier");
    request.setRawHeader("Accept-Language", "fr");
    lumo::NetworkEngine::addHeaders(request);
    EXPECT_EQ(request.rawHeader("Accept"), QByteArray("Application/json"));
    EXPECT_EQ(request.rawHeader("User-Agent"), QByteArray("Earlier,JUGR-HQD-SQJU-ISRKV"));
    EXPECT_EQ(request.rawHeader("Accept-Language"), QByteArray("fr,en"));
}
