#include "core/remoteconfig/FirebaseManager.h"
#include "support/ClosedPort.h"
#include "core/network/ConsoleLog.h"
#include "support/ScriptedService.h"
#include "core/support/ScopedDefaults.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "support/Wait.h"

#include <QtCore/QFile>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

using lumo::FirebaseManager;
using lumo::NetworkError;
using lumo::UserManager;

namespace {

class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumo::RemoteConfig::shared().reset();
        qputenv("LUMO_REMOTE_CONFIG_URL", (server.baseUrl() + QStringLiteral("remote-config")).toUtf8());
        lumo::console::setSink([this](const QString &line) { printed.append(line); });
    }
    void TearDown() override
    {
        lumo::console::setSink({});
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
        lumo::RemoteConfig::shared().reset();
    }
    std::vector<std::optional<NetworkError>> fetch()
    {
        std::vector<std::optional<NetworkError>> calls;
        FirebaseManager::shared().fetchRemoteConfig([&](std::optional<NetworkError> e) {
            // The values must already be stored when the caller goes on to the server check.
            seenHostAtCompletion = UserManager::shared().host();
            calls.push_back(e);
        });
        lumo::test::waitUntil([&] { return !calls.empty(); });
        lumo::test::drainEvents();
        return calls;
    }
    lumo::test::ScopedDefaults defaults;
    lumo::test::ScriptedService server;
    QStringList printed;
    QString seenHostAtCompletion;
};

} // namespace

TEST_F(FirebaseManagerTest, StoresTheThreeKeysBeforeCompleting)
{
    server.respond({.body = R"({"base":"http://127.0.0.1:9/","u_api":"u","p_api":"p"})"});
    defaults.store().setValue(QStringLiteral("basicAuthPassword"), QStringLiteral("old"));
    const auto calls = fetch();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].has_value());
    EXPECT_EQ(seenHostAtCompletion, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(UserManager::shared().basicAuthUser(), QStringLiteral("u"));
    EXPECT_EQ(defaults.store().value(QStringLiteral("basicAuthPassword")), QVariant(QStringLiteral("p")));
}

// Half a configuration would replace a good pair with empty text, and every request after it
// would be turned down until the cached fetch expired.
TEST_F(FirebaseManagerTest, AConfigurationWithoutTextForOneOfTheThreeIsAFailedFetchAndKeepsTheStoredValues)
{
    const struct {
        const char *name;
        const char *body;
    } cases[] = {
        {"password a number", R"({"base":"http://127.0.0.1:9/","u_api":"u","p_api":12345})"},
        {"password missing", R"({"base":"http://127.0.0.1:9/","u_api":"u"})"},
        {"password empty", R"({"base":"http://127.0.0.1:9/","u_api":"u","p_api":""})"},
        {"user null", R"({"base":"http://127.0.0.1:9/","u_api":null,"p_api":"p"})"},
        {"user a list", R"({"base":"http://127.0.0.1:9/","u_api":["u"],"p_api":"p"})"},
        {"address missing", R"({"u_api":"u","p_api":"p"})"},
        {"address empty", R"({"base":"","u_api":"u","p_api":"p"})"},
        {"address an object", R"({"base":{"url":"http://127.0.0.1:9/"},"u_api":"u","p_api":"p"})"},
    };
    defaults.store().setValue(QStringLiteral("host"), QStringLiteral("http://kept/"));
    defaults.store().setValue(QStringLiteral("basicAuthUser"), QStringLiteral("kept-user"));
    defaults.store().setValue(QStringLiteral("basicAuthPassword"), QStringLiteral("kept-password"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        printed.clear();
        const size_t asked = server.requestCount();
        server.respond({.body = c.body});
        const auto calls = fetch();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], NetworkError::unknownError);
        EXPECT_EQ(server.requestCount(), asked + 1) << "each try asks the service again";
        EXPECT_TRUE(printed.contains(QStringLiteral("The error")));
        EXPECT_EQ(UserManager::shared().host(), QStringLiteral("http://kept/"));
        EXPECT_EQ(UserManager::shared().basicAuthUser(), QStringLiteral("kept-user"));
        EXPECT_EQ(UserManager::shared().basicAuthPassword(), QStringLiteral("kept-password"));
    }
}

TEST_F(FirebaseManagerTest, AnActiveConfigurationWithoutThePairIsNotStored)
{
    defaults.store().setValue(QStringLiteral("basicAuthPassword"), QStringLiteral("kept-password"));
    std::vector<std::optional<NetworkError>> calls;
    // Nothing fetched yet: activating leaves every value empty.
    FirebaseManager::shared().remoteConfigFetched(std::nullopt, [&](std::optional<NetworkError> e) { calls.push_back(e); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], NetworkError::unknownError);
    EXPECT_EQ(UserManager::shared().basicAuthPassword(), QStringLiteral("kept-password"));
    EXPECT_FALSE(defaults.store().contains(QStringLiteral("host")));
}

TEST_F(FirebaseManagerTest, FailedFetchReportsErrorAndKeepsStoredValues)
{
    defaults.store().setValue(QStringLiteral("host"), QStringLiteral("http://kept/"));
    defaults.store().setValue(QStringLiteral("basicAuthUser"), QStringLiteral("kept-user"));
    qputenv("LUMO_REMOTE_CONFIG_URL", (lumo::test::closedLocalUrl() + QStringLiteral("rc")).toUtf8());
    const auto calls = fetch();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], NetworkError::unknownError);
    EXPECT_EQ(UserManager::shared().host(), QStringLiteral("http://kept/"));
    EXPECT_EQ(UserManager::shared().basicAuthUser(), QStringLiteral("kept-user"));
    EXPECT_TRUE(printed.contains(QStringLiteral("The error")));
}

TEST_F(FirebaseManagerTest, ServerErrorIsAFailedFetch)
{
    server.respond({.status = 503, .body = R"({"base":"x"})"});
    const auto calls = fetch();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], NetworkError::unknownError);
    EXPECT_TRUE(UserManager::shared().host().isEmpty());
}

TEST(ServicesConfiguration, ResourceNamesTheLocalSandbox)
{
    QFile file(QStringLiteral(":/config/services.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qunsetenv("LUMO_REMOTE_CONFIG_URL");
    EXPECT_EQ(lumo::RemoteConfig::configUrl(), QUrl(QStringLiteral("http://127.0.0.1:8765/remote-config")));
}
