#include "platform/net/Http.h"
#include "support/ClosedPort.h"
#include "platform/queue/ManualScheduler.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

using lumo::net::HttpOutcome;
using lumo::test::Reply;
using lumo::test::ScriptedService;

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { server.respond({}); }
    void TearDown() override { lumo::net::setTimeouts({}); }

    std::optional<HttpOutcome> get(const QString &url)
    {
        std::optional<HttpOutcome> result;
        lumo::net::send(QNetworkRequest(QUrl(url)), "GET", {}, [&](const HttpOutcome &o) { result = o; });
        lumo::test::waitUntil([&] { return result.has_value(); }, 10000);
        return result;
    }

    ScriptedService server;
};

} // namespace

TEST_F(HttpTest, FailureStatusIsAnAnswerNotATransportError)
{
    for (int status : {299, 302, 404, 500}) {
        server.respond({.status = status, .body = "x"});
        const auto outcome = get(server.baseUrl() + QStringLiteral("a"));
        ASSERT_TRUE(outcome) << status;
        EXPECT_EQ(outcome->status, status);
        EXPECT_FALSE(outcome->transportError) << status;
        EXPECT_EQ(outcome->body, QByteArray("x"));
    }
}

TEST_F(HttpTest, RefusedConnectionIsTransportErrorWithoutStatus)
{
    const auto outcome = get(lumo::test::closedLocalUrl());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->transportError);
    EXPECT_FALSE(outcome->status.has_value());
}

TEST_F(HttpTest, IdleLimitEndsASilentServer)
{
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 25, .requestSeconds = 60});
    server.respond({.silent = true});
    const auto outcome = get(server.baseUrl());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->transportError);
    EXPECT_TRUE(outcome->timedOut);
}

TEST_F(HttpTest, OverallLimitRunsOnTheSchedulerClock)
{
    lumo::ManualScheduler clock;
    lumo::net::setTimeouts({.idleSeconds = 600, .resourceSeconds = 25, .requestSeconds = 60});
    server.respond({.silent = true});
    std::optional<HttpOutcome> result;
    lumo::net::send(QNetworkRequest(QUrl(server.baseUrl())), "GET", {}, [&](const HttpOutcome &o) { result = o; });
    ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == 1; }));
    clock.advance(24.9);
    lumo::test::drainEvents();
    EXPECT_FALSE(result.has_value()) << "ended before the 25 s resource limit";
    clock.advance(0.2);
    ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->transportError);
    EXPECT_TRUE(result->timedOut);
}

TEST_F(HttpTest, CompletesOnMainThreadWhenStartedElsewhere)
{
    std::optional<bool> onMain;
    std::thread worker([&] {
        lumo::net::send(QNetworkRequest(QUrl(server.baseUrl())), "GET", {},
                        [&](const HttpOutcome &) { onMain = lumo::isMainThread(); });
    });
    worker.join();
    ASSERT_TRUE(lumo::test::waitUntil([&] { return onMain.has_value(); }));
    EXPECT_TRUE(*onMain);
}

TEST(HttpProbe, AddressComesFromEnvironmentWhenSet)
{
    qunsetenv("LUMO_PROBE_URL");
    EXPECT_EQ(lumo::net::probeUrl().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(lumo::net::probeUrl().path().isEmpty() || lumo::net::probeUrl().path() == QStringLiteral("/"));
    qputenv("LUMO_PROBE_URL", "http://127.0.0.1:1/");
    EXPECT_EQ(lumo::net::probeUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/")));
    qunsetenv("LUMO_PROBE_URL");
}
