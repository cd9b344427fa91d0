// The test-control route: switching the bootstrap documents of the running service, refusing bad
// items without a partial change, and the log of requests in arrival order.
#include "support/sandbox/SuiteSandbox.h"

#include <QtCore/QElapsedTimer>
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

    static QString api(const QString &pathAndQuery)
    {
        return sandbox->base() + QStringLiteral("new_system/api/v1/") + pathAndQuery;
    }

    static bool isFavourite(const QByteArray &auth, qint64 id)
    {
        HttpRequest request{"GET", api(QStringLiteral("getMovie?id=%1").arg(id)), {{"AuthKey", auth}}, {}, true};
        return http(request).json().object().value("isFav").toInteger() == 1;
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
        {"route names as a number", R"({"refuse": 5})"},
        {"route names holding a number", R"({"fail": ["check", 1]})"},
        {"refusal text as a flag", R"({"refuse_message": true})"},
        {"failure status out of range", R"({"fail_status": 700})"},
        {"negative delay", R"({"slow_ms": -1})"},
        {"delay as a word", R"({"slow_ms": "soon"})"},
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

TEST_F(SandboxControlTest, RefusedActionsAnswerAsTheServiceRefusesAndChangeNothing)
{
    const HttpReply signedIn = httpPost(api("login?phone=07700000003&password=" + passwordDigest("password3")));
    const QByteArray auth = signedIn.json().object().value("auth").toString().toUtf8();
    ASSERT_FALSE(auth.isEmpty()) << signedIn.body.toStdString();
    const QString add = api(QStringLiteral("addFavorite?movie_id=9"));
    ASSERT_FALSE(isFavourite(auth, 9));

    struct Case {
        const char *name;
        QJsonObject items;
        bool asQuery;
        QString message;
    };
    const Case cases[] = {
        {"the action by name, with a message", {{"refuse", "addFavorite"}, {"refuse_message", "Favourites are closed."}},
         false, "Favourites are closed."},
        {"among others, as query items", {{"refuse", "delFavorite,addFavorite"}}, true, "The service refused this action."},
        {"every action", {{"refuse", QJsonArray{"*"}}}, false, "The service refused this action."},
        {"by prefix", {{"refuse", "add*"}}, false, "The service refused this action."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
        if (c.asQuery) {
            QUrlQuery query;
            for (auto it = c.items.begin(); it != c.items.end(); ++it)
                query.addQueryItem(it.key(), it.value().toString());
            ASSERT_EQ(httpPost(sandbox->base() + "control?" + query.toString(QUrl::FullyEncoded)).status, 200);
        } else {
            ASSERT_EQ(sandbox->control(c.items).status, 200);
        }
        const HttpReply reply = httpPost(add, auth);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json().object(), QJsonObject({{"code", "error"}, {"message", c.message}}));
        EXPECT_FALSE(isFavourite(auth, 9)) << "a refused action must not be carried out";
    }

    // Refusals stay behind the basic authentication, and other routes answer as before.
    HttpRequest anonymous{"POST", add, {{"AuthKey", auth}}, {}, false};
    EXPECT_EQ(http(anonymous).status, 401);
    ASSERT_EQ(sandbox->control({{"refuse", "addFavorite"}}).status, 200);
    EXPECT_EQ(httpPost(api(QStringLiteral("reportMovie?movie_id=9&reason=1")), auth).json().object().value("code").toString(),
              "done");

    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    EXPECT_EQ(httpPost(add, auth).json().object().value("code").toString(), "done");
    EXPECT_TRUE(isFavourite(auth, 9));
    EXPECT_EQ(httpPost(api(QStringLiteral("delFavorite?movie_id=9")), auth).status, 200);
}

TEST_F(SandboxControlTest, FailingRoutesAnswerTheirStatusAndOnlyThoseNamed)
{
    struct Case {
        const char *name;
        QJsonObject items;
        QString failing;  // address that fails
        bool basicAuth;
        int status;
        QString spared;  // address that still answers 200
    };
    const QString base = sandbox->base();
    const Case cases[] = {
        {"the server check", {{"fail", "check"}, {"fail_status", 503}}, base + "/check", true, 503, api("slider")},
        {"an API route, default status", {{"fail", "slider"}}, api("slider"), true, 500, base + "/check"},
        {"the open routes", {{"fail", QJsonArray{"remote-config", "probe"}}, {"fail_status", 502}},
         base + "remote-config", false, 502, api("slider")},
        {"media by prefix", {{"fail", "media/*"}, {"fail_status", 404}}, base + "media/video/t3-480p.mp4", false, 404,
         base + "remote-config"},
        {"everything", {{"fail", "*"}}, base + "push/poll?timeout=0&token=t", false, 500, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
        ASSERT_EQ(sandbox->control(c.items).status, 200);
        const HttpReply failed = httpGet(c.failing, c.basicAuth);
        EXPECT_EQ(failed.status, c.status);
        EXPECT_EQ(failed.json().object().value("code").toString(), "error");
        EXPECT_EQ(failed.json().object().value("message").toString(), "Something wen't wrong, try again please.");
        if (!c.spared.isEmpty()) {
            EXPECT_EQ(httpGet(c.spared).status, 200);
        }
        // The control routes themselves never fail, so a test can always switch back.
        EXPECT_EQ(httpGet(base + "control", false).status, 200);
    }
}

TEST_F(SandboxControlTest, SlowRoutesAnswerAfterTheirDelay)
{
    ASSERT_EQ(sandbox->control({{"slow", "slider,remote-config"}, {"slow_ms", 600}}).status, 200);
    for (const QString &address : {api("slider"), sandbox->base() + "remote-config"}) {
        SCOPED_TRACE(address.toStdString());
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = httpGet(address);
        EXPECT_GE(clock.elapsed(), 600);
        EXPECT_EQ(reply.status, 200);
    }
    // Slow and failing together: the failure comes after the delay.
    ASSERT_EQ(sandbox->control({{"fail", "slider"}}).status, 200);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(httpGet(api("slider")).status, 500);
    EXPECT_GE(clock.elapsed(), 600);
}

} // namespace
