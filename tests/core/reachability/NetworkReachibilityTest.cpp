#include "core/reachability/NetworkReachibility.h"
#include "support/ClosedPort.h"
#include "support/ScriptedService.h"
#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"
#include "support/Wait.h"

#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

using lumo::NetworkReachibility;
using lumo::test::ScriptedService;

namespace {

struct Answer {
    std::optional<bool> connected;
    bool onMainThread = false;
    int calls = 0;
};

Answer probe(const QString &url)
{
    qputenv("LUMO_PROBE_URL", url.toUtf8());
    auto answer = std::make_shared<Answer>();
    NetworkReachibility::shared().checkConnection([answer](bool connected) {
        ++answer->calls;
        answer->connected = connected;
        answer->onMainThread = lumo::isMainThread();
    });
    lumo::test::waitUntil([&] { return answer->calls > 0; });
    lumo::test::drainEvents();
    qunsetenv("LUMO_PROBE_URL");
    return *answer;
}

} // namespace

TEST(NetworkReachibility, AnyStatusMeansConnected)
{
    ScriptedService server;
    for (int status : {200, 404, 500}) {
        server.respond({.status = status, .body = "<html/>", .contentType = "text/html"});
        const Answer answer = probe(server.baseUrl());
        ASSERT_EQ(answer.calls, 1) << status;
        EXPECT_EQ(answer.connected, true) << status;
        EXPECT_TRUE(answer.onMainThread);
    }
    // A plain GET: none of the application's headers go to the probe target.
    const auto seen = server.last();
    EXPECT_EQ(seen.method, QByteArray("GET"));
    EXPECT_FALSE(seen.header("Authorization").has_value());
    EXPECT_FALSE(seen.header("AuthKey").has_value());
}

TEST(NetworkReachibility, RefusedConnectionMeansNotConnected)
{
    const Answer answer = probe(lumo::test::closedLocalUrl());
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.connected, false);
    EXPECT_TRUE(answer.onMainThread);
}

TEST(NetworkReachibility, ConcurrentProbesEachGetTheirAnswer)
{
    ScriptedService server;
    qputenv("LUMO_PROBE_URL", server.baseUrl().toUtf8());
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        NetworkReachibility::shared().checkConnection([&](bool connected) { answers += connected ? 1 : 100; });
    EXPECT_TRUE(lumo::test::waitUntil([&] { return answers >= 2; }));
    lumo::test::drainEvents();
    EXPECT_EQ(answers, 2);
    qunsetenv("LUMO_PROBE_URL");
}

TEST(NetworkReachibility, ASlowAnswerIsStillAnAnswerWhateverTheApisLimits)
{
    // The probe is a plain request: the API's short limits do not cut it.
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 0.3, .requestSeconds = 60});
    ScriptedService server;
    server.respond({.status = 200, .body = "<html/>", .contentType = "text/html", .delayMs = 700});
    const Answer answer = probe(server.baseUrl());
    lumo::net::setTimeouts({});
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.connected, true);
}
