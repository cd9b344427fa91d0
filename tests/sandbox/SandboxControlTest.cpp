// The test-control route: switching the bootstrap documents of the running service, refusing bad
// items without a partial change, and the log of requests in arrival order.
#include "SuiteSandbox.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using namespace lumo::test;

namespace {

/// What a client sees of the three switchable documents.
struct Bootstrap {
    bool hasWatch = false;
    QStringList passed;
    QString code;
    qint64 force = -1;
    QString message;
    QString version;
    QString url;
    int remoteConfigStatus = 0;

    bool operator==(const Bootstrap &) const = default;
};

void PrintTo(const Bootstrap &b, std::ostream *os)
{
    *os << "{has_watch " << b.hasWatch << ", passed [" << b.passed.join(',').toStdString() << "], code "
        << b.code.toStdString() << ", force " << b.force << ", message \"" << b.message.toStdString() << "\", version "
        << b.version.toStdString() << ", url " << b.url.toStdString() << ", remote config " << b.remoteConfigStatus
        << "}";
}

class SandboxControlTest : public SuiteSandbox<> {
protected:

    /// The documents as a caller of version `version` receives them.
    static Bootstrap observe(const QString &version)
    {
        Bootstrap seen;
        HttpRequest check;
        check.url = sandbox->base() + "/check";
        check.headers.append({"kesh-ver", version.toUtf8()});
        const QJsonObject checkReply = http(check).json().object();
        seen.hasWatch = checkReply.value("kesh").toObject().value("data").toObject().value("has_watch").toBool();
        for (const QJsonValue &v : checkReply.value("passed").toArray())
            seen.passed << v.toString();
        const QJsonObject update =
            httpGet(sandbox->base() + "new_system/api/v1/version?platform=ios&version=" + version).json().object();
        seen.code = update.value("code").toString();
        seen.force = update.value("force").toInteger(-1);
        seen.message = update.value("message").toString();
        seen.version = update.value("version").toString();
        seen.url = update.value("url").toString();
        seen.remoteConfigStatus = httpGet(sandbox->base() + "remote-config", false).status;
        return seen;
    }

};

TEST_F(SandboxControlTest, ItemsSwitchTheCheckTheUpdateCheckAndTheRemoteConfiguration)
{
    const QString download = sandbox->base() + "download";
    const QString found = QStringLiteral("A new version of Lumo Dorudu is available.");
    const QString latest = QStringLiteral("You have the latest version.");
    struct Case {
        const char *name;
        QJsonObject items;
        bool asQuery; // the same items as query items of the POST
        QString version;
        Bootstrap expected;
    };
    const Case cases[] = {
        {"defaults, released caller", {}, false, "1.0.0", {true, {"1.0.0"}, "none", 0, latest, "1.0.0", download, 200}},
        {"defaults, newer caller", {}, false, "2.4.0", {true, {"1.0.0", "2.4.0"}, "found", 0, found, "1.0.0", download, 200}},
        {"no live TV", {{"has_watch", false}}, false, "1.0.0", {false, {"1.0.0"}, "none", 0, latest, "1.0.0", download, 200}},
        {"beta of the latest", {{"released", false}}, false, "1.0.0", {true, {"0.9.0"}, "none", 0, latest, "1.0.0", download, 200}},
        {"beta of a newer one", {{"released", "0"}}, true, "2.4.0", {true, {"0.9.0", "1.0.0"}, "found", 0, found, "1.0.0", download, 200}},
        {"optional update",
         {{"update", "found"}, {"update_message", "Lumo 1.1 is out"}, {"update_version", "1.1.0"}, {"update_url", "http://127.0.0.1:9/get"}},
         false, "1.0.0", {true, {"1.0.0"}, "found", 0, "Lumo 1.1 is out", "1.1.0", "http://127.0.0.1:9/get", 200}},
        {"forced update from the query", {{"update", "found"}, {"force", "1"}}, true, "1.0.0",
         {true, {"1.0.0"}, "found", 1, found, "1.0.0", download, 200}},
        {"no update for a newer caller", {{"update", "none"}, {"force", 1}}, false, "2.4.0",
         {true, {"1.0.0", "2.4.0"}, "none", 0, latest, "1.0.0", download, 200}},
        {"remote configuration fails", {{"remote_config_status", 503}}, false, "1.0.0",
         {true, {"1.0.0"}, "none", 0, latest, "1.0.0", download, 503}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
        HttpReply reply;
        if (c.asQuery) {
            QUrlQuery query;
            for (auto it = c.items.begin(); it != c.items.end(); ++it)
                query.addQueryItem(it.key(), it.value().toString());
            reply = httpPost(sandbox->base() + "control?" + query.toString(QUrl::FullyEncoded));
        } else {
            reply = sandbox->control(c.items);
        }
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        // The reply is the whole state, the same as GET /control.
        EXPECT_EQ(reply.json(), httpGet(sandbox->base() + "control", false).json());
        EXPECT_EQ(observe(c.version), c.expected);
    }

    // A failing remote configuration answers an error reply, and a reset brings every default back.
    ASSERT_EQ(sandbox->control({{"remote_config_status", 500}, {"has_watch", false}}).status, 200);
    const HttpReply failed = httpGet(sandbox->base() + "remote-config", false);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.json().object().value("message").toString(), "The remote configuration is unavailable.");
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    EXPECT_EQ(observe("1.0.0"), cases[0].expected);
}

TEST_F(SandboxControlTest, BadItemsAreRefusedWithoutChangingAnything)
{
    const QJsonObject before = httpGet(sandbox->base() + "control", false).json().object();
    ASSERT_EQ(before.value("has_watch"), QJsonValue(true));
    struct Case {
        const char *name;
        QByteArray body;
    };
    const Case cases[] = {
        {"unknown item", R"({"bogus": 1})"},
        {"flag as a word", R"({"has_watch": "maybe"})"},
        {"fractional force", R"({"force": 1.5})"},
        {"unknown update mode", R"({"update": "sometimes"})"},
        {"status out of range", R"({"remote_config_status": 99})"},
        {"text as a number", R"({"update_message": 7})"},
        // Good items before a bad one change nothing either.
        {"good then bad", R"({"has_watch": false, "released": false, "update": "later"})"},
        {"not an object", R"([1, 2])"},
        {"not JSON", "has_watch=false"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.method = "POST";
        request.url = sandbox->base() + "control";
        request.basicAuth = false;
        request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        request.body = c.body;
        const HttpReply reply = http(request);
        EXPECT_EQ(reply.status, 422);
        EXPECT_EQ(reply.json().object().value("code").toString(), "error");
        EXPECT_FALSE(reply.json().object().value("message").toString().isEmpty());
        EXPECT_EQ(httpGet(sandbox->base() + "control", false).json().object(), before);
    }
    EXPECT_TRUE(observe("1.0.0").hasWatch);
}

TEST_F(SandboxControlTest, LogListsRequestsInArrivalOrderWithoutTheControlRoutes)
{
    httpGet(sandbox->base() + "remote-config", false);
    httpGet(sandbox->base() + "/check");
    httpGet(sandbox->base() + "new_system/api/v1/version?platform=ios&version=1.0.0");
    httpGet(sandbox->base() + "new_system/api/v1/no-such-route");
    ASSERT_EQ(sandbox->control({{"has_watch", true}}).status, 200);

    const QJsonArray log = sandbox->requestLog();
    EXPECT_EQ(sandbox->requestPaths(), QStringList({"/remote-config", "/check", "/new_system/api/v1/version",
                                                     "/new_system/api/v1/no-such-route"}));
    ASSERT_EQ(log.size(), 4);
    const QJsonObject update = log.at(2).toObject();
    EXPECT_EQ(update.value("method").toString(), "GET");
    EXPECT_EQ(update.value("query").toObject(), QJsonObject({{"platform", "ios"}, {"version", "1.0.0"}}));

    ASSERT_EQ(sandbox->control({{"clear_log", true}}).status, 200);
    EXPECT_TRUE(sandbox->requestLog().isEmpty());
    httpPost(sandbox->base() + "push/register");
    EXPECT_EQ(sandbox->requestPaths(), QStringList({"/push/register"}));
}

} // namespace
