#include "platform/remoteconfig/RemoteConfig.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using lumo::RemoteConfig;
using lumo::test::ScriptedService;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoteConfig::shared().reset();
        qputenv("LUMO_REMOTE_CONFIG_URL", (server.baseUrl() + QStringLiteral("remote-config")).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
        RemoteConfig::shared().reset();
    }
    std::optional<std::optional<QString>> fetch()
    {
        std::optional<std::optional<QString>> result;
        RemoteConfig::shared().fetch(15, [&](std::optional<QString> error) { result = error; });
        lumo::test::waitUntil([&] { return result.has_value(); });
        return result;
    }
    ScriptedService server;
};

} // namespace

TEST_F(RemoteConfigTest, FetchedValuesApplyOnlyAfterActivation)
{
    server.respond({.body = R"({"base":"http://127.0.0.1:9/","u_api":"user","p_api":7})"});
    const auto result = fetch();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(server.last().target, QByteArray("/remote-config"));
    EXPECT_TRUE(RemoteConfig::shared().stringValue(QStringLiteral("base")).isEmpty());
    RemoteConfig::shared().activate();
    EXPECT_EQ(RemoteConfig::shared().stringValue(QStringLiteral("base")), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(RemoteConfig::shared().stringValue(QStringLiteral("u_api")), QStringLiteral("user"));
    EXPECT_TRUE(RemoteConfig::shared().stringValue(QStringLiteral("p_api")).isEmpty()) << "a number is not text";
}

TEST_F(RemoteConfigTest, FreshFetchIsReusedWithinExpiration)
{
    server.respond({.body = R"({"base":"a"})"});
    ASSERT_TRUE(fetch());
    ASSERT_TRUE(fetch());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RemoteConfigTest, BadAnswersAreErrors)
{
    for (const lumo::test::Reply &answer :
         {lumo::test::Reply{.status = 500, .body = "{}"}, lumo::test::Reply{.body = "<html>"},
          lumo::test::Reply{.body = "[]"}}) {
        RemoteConfig::shared().reset();
        server.respond(answer);
        const auto result = fetch();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->has_value()) << answer.body.constData();
    }
}

TEST(RemoteConfigAddress, EnvironmentOverridesTheDefault)
{
    qunsetenv("LUMO_REMOTE_CONFIG_URL");
    // Without the services resource linked in, the local sandbox address applies.
    EXPECT_EQ(RemoteConfig::configUrl(), QUrl(QString::fromLatin1(lumo::kDefaultRemoteConfigUrl)));
    qputenv("LUMO_REMOTE_CONFIG_URL", "http://127.0.0.1:5/rc");
    EXPECT_EQ(RemoteConfig::configUrl(), QUrl(QStringLiteral("http://127.0.0.1:5/rc")));
    qunsetenv("LUMO_REMOTE_CONFIG_URL");
}

TEST_F(RemoteConfigTest, AConfigurationWithoutARequiredTextIsAFailedFetchThatKeepsNothing)
{
    const QStringList required{QStringLiteral("base"), QStringLiteral("p_api")};
    const auto fetchRequiring = [&] {
        std::optional<std::optional<QString>> result;
        RemoteConfig::shared().fetch(15, required, [&](std::optional<QString> error) { result = error; });
        lumo::test::waitUntil([&] { return result.has_value(); });
        return result;
    };
    const struct {
        const char *body;
        const char *reason;
    } cases[] = {
        {R"({"base":"http://127.0.0.1:9/","p_api":12345})", R"("p_api" is not text)"},
        {R"({"base":"http://127.0.0.1:9/","p_api":true})", R"("p_api" is not text)"},
        {R"({"base":"http://127.0.0.1:9/"})", R"(no "p_api")"},
        {R"({"base":"","p_api":"p"})", R"("base" is empty)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        server.respond({.body = c.body});
        const size_t asked = server.requestCount();
        const auto result = fetchRequiring();
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->has_value());
        EXPECT_TRUE((*result)->contains(QLatin1String(c.reason))) << (*result)->toStdString();
        RemoteConfig::shared().activate();
        EXPECT_TRUE(RemoteConfig::shared().stringValue(QStringLiteral("base")).isEmpty()) << "nothing of it is kept";
        // Not remembered as a fetch: the next one asks again.
        server.respond({.body = R"({"base":"http://127.0.0.1:9/","p_api":"p"})"});
        const auto next = fetchRequiring();
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->has_value());
        EXPECT_EQ(server.requestCount(), asked + 2);
        RemoteConfig::shared().reset();
    }
}
