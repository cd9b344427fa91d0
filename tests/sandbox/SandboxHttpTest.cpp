// The sandbox's wire format checked with plain HTTP: authentication, the bootstrap documents,
// page shapes, range requests, refusals, persistence and push.
#include "support/sandbox/SandboxProcess.h"

#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <gtest/gtest.h>

using namespace lumo::test;

namespace {

class SandboxHttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.start()) << sandbox.output().toStdString(); }

    QString api(const QString &pathAndQuery) const { return sandbox.base() + QStringLiteral("new_system/api/v1/") + pathAndQuery; }

    QByteArray login(const QString &phone = QStringLiteral("07700000001"),
                     const QString &password = QStringLiteral("password1"))
    {
        const HttpReply reply = httpPost(api(QStringLiteral("login?phone=%1&password=%2").arg(phone, passwordDigest(password))));
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json().object().value("auth").toString().toUtf8();
    }

    SandboxProcess sandbox;
};

bool isWhole(const QJsonValue &v)
{
    return v.isDouble() && v.toDouble() == double(v.toInteger());
}

TEST_F(SandboxHttpTest, ApiRoutesRefuseMissingOrWrongBasicAuthentication)
{
    struct Case {
        const char *name;
        QByteArray authorization;
    };
    const Case cases[] = {
        {"missing", {}},
        {"wrong password", "Basic " + QByteArray("lumo:nope").toBase64()},
        {"wrong user", "Basic " + QByteArray("nobody:dorudu-sandbox").toBase64()},
        {"not base64", "Basic %%%"},
        {"other scheme", "Bearer " + QByteArray("lumo:dorudu-sandbox").toBase64()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = api(QStringLiteral("slider"));
        request.basicAuth = false;
        if (!c.authorization.isEmpty())
            request.headers.append({"Authorization", c.authorization});
        const HttpReply reply = http(request);
        EXPECT_EQ(reply.status, 401);
        EXPECT_TRUE(reply.json().object().value("message").isString());
    }
    // The bootstrap routes are open, the API is not.
    EXPECT_EQ(httpGet(sandbox.base() + "remote-config", false).status, 200);
    EXPECT_EQ(httpGet(sandbox.base() + "probe", false).status, 204);
    EXPECT_EQ(httpGet(sandbox.base() + "check", false).status, 401);
    EXPECT_EQ(httpGet(api(QStringLiteral("slider"))).status, 200);
}

TEST_F(SandboxHttpTest, RemoteConfigNamesTheServiceAndItsBasicAuthenticationPair)
{
    const HttpReply reply = httpGet(sandbox.base() + "remote-config", false);
    ASSERT_EQ(reply.status, 200);
    const QJsonObject config = reply.json().object();
    EXPECT_EQ(config.value("base").toString(), sandbox.base());
    EXPECT_EQ(config.value("u_api").toString(), SandboxProcess::apiUser());
    EXPECT_EQ(config.value("p_api").toString(), SandboxProcess::apiPassword());
}

TEST_F(SandboxHttpTest, CheckNamesItsOwnAddressAndOffersLiveTv)
{
    // The client appends "/check" to an address ending in "/", hence the two slashes.
    const HttpReply reply = httpGet(sandbox.base() + "/check");
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const QJsonObject data = reply.json().object().value("kesh").toObject().value("data").toObject();
    const QString host = data.value("proto").toString() + data.value("url").toString() + "/";
    EXPECT_EQ(host, sandbox.base());
    EXPECT_TRUE(data.value("has_watch").isBool());
    EXPECT_TRUE(data.value("has_watch").toBool());
    const QJsonArray passed = reply.json().object().value("passed").toArray();
    ASSERT_FALSE(passed.isEmpty());
    for (const QJsonValue &v : passed)
        EXPECT_TRUE(v.isString());
    for (const char *key : {"furl", "logo", "title", "cAddress", "belongTo", "support_kesh", "country", "city", "isp"})
        EXPECT_TRUE(data.value(key).isString()) << key;
}

TEST_F(SandboxHttpTest, TitlePagesCarryTheFullPagingKeysAndPageThroughToTheEnd)
{
    QSet<qint64> seen;
    QString next = api(QStringLiteral("homeView/top%20rated?type=tag&sorttype=desc&sortby=imdbrate&page=1"));
    int pages = 0;
    double lastRate = 100;
    while (!next.isEmpty() && pages < 10) {
        const HttpReply reply = httpGet(next);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        const QJsonObject page = reply.json().object();
        ++pages;
        EXPECT_EQ(page.value("current_page").toInteger(), pages);
        for (const char *key : {"current_page", "from", "last_page", "per_page", "to", "total"})
            EXPECT_TRUE(isWhole(page.value(key)) || page.value(key).isNull()) << key;
        for (const char *key : {"first_page_url", "last_page_url", "path"})
            EXPECT_TRUE(page.value(key).isString()) << key;
        for (const QJsonValue &v : page.value("data").toArray()) {
            const QJsonObject title = v.toObject();
            ASSERT_TRUE(isWhole(title.value("id")));
            EXPECT_FALSE(seen.contains(title.value("id").toInteger())) << "a title on two pages";
            seen.insert(title.value("id").toInteger());
            // The summary's category must always carry "has_label" (the client requires it).
            EXPECT_TRUE(isWhole(title.value("category").toObject().value("has_label")));
            EXPECT_TRUE(title.value("imdbrate").isString());
            EXPECT_TRUE(title.value("year").isString());
            EXPECT_LE(title.value("imdbrate").toString().toDouble(), lastRate);
            lastRate = title.value("imdbrate").toString().toDouble();
        }
        next = page.value("next_page_url").toString();
        EXPECT_TRUE(page.value("next_page_url").isString() || page.value("next_page_url").isNull());
    }
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(next.isEmpty()) << "paging never ended";
    EXPECT_EQ(seen.size(), httpGet(api(QStringLiteral("homeView/top%20rated?type=tag&page=1")))
                               .json().object().value("total").toInteger());
}

TEST_F(SandboxHttpTest, MediaAnswersRangeRequestsWithTheExactBytes)
{
    QByteArray content;
    for (int k = 0; k < 4096; ++k)
        content.append(char(k * 7 % 251));
    ASSERT_TRUE(QDir().mkpath(sandbox.mediaDir() + "/video"));
    QFile file(sandbox.mediaDir() + "/video/sample.mp4");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    HttpRequest request;
    request.url = sandbox.base() + "media/video/sample.mp4";
    request.basicAuth = false;
    request.headers = {{"Range", "bytes=1000-1499"}};
    const HttpReply part = http(request);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.header("Content-Range"), "bytes 1000-1499/4096");
    EXPECT_EQ(part.body, content.mid(1000, 500));

    request.headers = {{"Range", "bytes=4000-"}};
    const HttpReply tail = http(request);
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, content.mid(4000));

    const HttpReply whole = httpGet(request.url, false);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, content);
    EXPECT_EQ(httpGet(sandbox.base() + "media/video/missing.mp4", false).status, 404);
}

TEST_F(SandboxHttpTest, BadRequestsGetAnErrorReplyAndTheServiceKeepsRunning)
{
    const QByteArray token = login();
    struct Case {
        const char *name;
        QByteArray method;
        QString path;
        bool withToken;
        int status;
    };
    const Case cases[] = {
        {"unknown title", "GET", "getMovie?id=999999", false, 404},
        {"id not a number", "GET", "getMovie?id=12abc", false, 422},
        {"id missing", "GET", "getMovie", false, 422},
        {"id overflows", "GET", "getMovie?id=99999999999999999999999", false, 422},
        {"page not a number", "GET", "listSocials?page=two", false, 422},
        {"page below one", "GET", "listSocials?page=0", false, 422},
        {"unknown sort key", "GET", "homeView/trending?type=tag&sortby=rating&page=1", false, 422},
        {"unknown sort order", "GET", "homeView/trending?type=tag&sorttype=up&page=1", false, 422},
        {"unknown list kind", "GET", "homeView/trending?type=genre&page=1", false, 422},
        {"category not a number", "GET", "homeView/abc?type=category&page=1", false, 422},
        {"unknown category", "GET", "homeView/999?type=category&page=1", false, 404},
        {"unknown tag", "GET", "homeView/no-such-tag?type=tag&page=1", false, 404},
        {"unknown season", "GET", "getSingle?id=61&season=9999&key=", false, 404},
        {"unknown episode key", "GET", "getSingle?id=61&season=&key=nothing", false, 404},
        {"unknown user profile", "GET", "social/profile?id=4242&page=1", false, 404},
        {"favourites without login", "GET", "myFavorites?page=1", false, 401},
        {"favourite of unknown title", "POST", "addFavorite?movie_id=777777", true, 404},
        {"empty comment", "POST", "addComment?movie_id=3&comment=%20", true, 422},
        {"like flag out of range", "POST", "social/addLike?sl_social_id=1&sl_like=5", true, 422},
        {"follow oneself", "POST", "social/following_action?action=follow&followed=1", true, 422},
        {"unknown follow action", "POST", "social/following_action?action=block&followed=2", true, 422},
        {"delete a foreign post", "POST", "social/deleteSocial?id=1", true, 403},
        {"reply to unknown request", "POST", "reply?request_id=4040&reply_body=hi", true, 404},
        {"report with unknown reason", "POST", "reportMovie?movie_id=3&reason=99&description=&lang=en", true, 422},
        {"upload without media", "POST", "addSocialPost", true, 422},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.method = c.method;
        request.url = api(c.path);
        if (c.withToken)
            request.headers.append({"AuthKey", token});
        const HttpReply reply = http(request);
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        const QJsonObject error = reply.json().object();
        EXPECT_TRUE(error.value("message").isString());
        EXPECT_FALSE(error.value("message").toString().isEmpty());
    }
    HttpRequest forged;
    forged.url = api(QStringLiteral("myInfo"));
    forged.headers = {{"AuthKey", "not-a-token"}};
    EXPECT_EQ(http(forged).status, 401);
    EXPECT_TRUE(sandbox.running());
    EXPECT_EQ(httpGet(api(QStringLiteral("getMovie?id=3"))).status, 200);
}

TEST_F(SandboxHttpTest, SignUpRefusalsUseTheClientsOwnMessages)
{
    const QString digest = passwordDigest(QStringLiteral("secret99"));
    struct Case {
        const char *name;
        QString query;
        QString message;
    };
    const Case cases[] = {
        {"phone taken", "nicename=newcomer&phone=07700000002&email=a@b.io", "The phone has already been taken."},
        {"email taken", "nicename=newcomer&phone=07712345678&email=LAYLA@lumo.test", "The email has already been taken."},
        {"short name", "nicename=abc&phone=07712345678&email=a@b.io", "The nicename must be at least 4 characters."},
        {"bad name", "nicename=new%3Bcomer&phone=07712345678&email=a@b.io", "The nicename format is invalid."},
        {"bad email", "nicename=newcomer&phone=07712345678&email=not-an-email", "The email must be a valid email address."},
        {"short phone", "nicename=newcomer&phone=0770&email=a@b.io", "The phone must be 11 digits."},
        {"missing field", "nicename=&phone=07712345678&email=a@b.io", "All fields are required"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = httpPost(api("joinV2?" + c.query + "&password=" + digest));
        EXPECT_EQ(reply.status, 422);
        EXPECT_EQ(reply.json().object().value("message").toString(), c.message);
    }
    const HttpReply created = httpPost(api("joinV2?nicename=newcomer&phone=07712345678&email=new@lumo.test&password=" + digest));
    EXPECT_EQ(created.json().object().value("code").toString(), "done");
    EXPECT_FALSE(login(QStringLiteral("07712345678"), QStringLiteral("secret99")).isEmpty());
    EXPECT_TRUE(httpPost(api("login?phone=07712345678&password=" + passwordDigest("wrong"))).json().object().value("auth").isUndefined());
}

TEST_F(SandboxHttpTest, ActionsSurviveARestart)
{
    const QByteArray token = login();
    ASSERT_EQ(httpPost(api(QStringLiteral("addFavorite?movie_id=42")), token).status, 200);
    ASSERT_EQ(httpPost(api(QStringLiteral("addComment?movie_id=42&comment=Kept%20across%20restarts")), token).status, 200);
    ASSERT_EQ(httpPost(api(QStringLiteral("social/following_action?action=follow&followed=4")), token).status, 200);

    sandbox.stop();
    ASSERT_TRUE(sandbox.start());

    HttpRequest favourites;
    favourites.url = api(QStringLiteral("myFavorites?page=1"));
    favourites.headers.append({"AuthKey", token});
    const HttpReply page = http(favourites);
    ASSERT_EQ(page.status, 200) << "the login token should survive too";
    QList<qint64> ids;
    for (const QJsonValue &v : page.json().object().value("data").toArray())
        ids.append(v.toObject().value("id").toInteger());
    EXPECT_TRUE(ids.contains(42));

    const HttpReply comments = httpGet(api(QStringLiteral("getCommentByMovie?movie_id=42&page=1")));
    EXPECT_EQ(comments.json().object().value("data").toArray().at(0).toObject().value("body").toString(),
              "Kept across restarts");
    HttpRequest profile;
    profile.url = api(QStringLiteral("social/profile?id=4&page=1"));
    profile.headers.append({"AuthKey", token});
    EXPECT_EQ(http(profile).json().object().value("isFollowed").toInteger(), 1);
}

TEST_F(SandboxHttpTest, PostFormIsReadEvenUnderTheJsonContentType)
{
    const QByteArray token = login();
    // The client's common headers may leave "Application/json" on the form; the boundary is in the body.
    HttpRequest upload;
    upload.method = "POST";
    upload.url = api(QStringLiteral("addSocialPost"));
    upload.headers = {{"AuthKey", token}, {"Content-Type", "Application/json"}};
    upload.body = "--b0undary\r\nContent-Disposition: form-data; name=\"s_content\"; filename=\"file.mp4\"\r\n"
                  "Content-Type: video/mp4\r\n\r\nVIDEO\r\nBYTES\r\n--b0undary\r\n"
                  "Content-Disposition: form-data; name=\"s_body\"\r\n\r\nA clip\r\n--b0undary--\r\n";
    const HttpReply reply = http(upload);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const QJsonObject post = httpGet(api(QStringLiteral("listSocials?page=1"))).json().object().value("data").toArray().at(0).toObject();
    EXPECT_EQ(post.value("s_body").toString(), "A clip");
    EXPECT_EQ(post.value("s_type").toString(), "video");
    EXPECT_EQ(httpGet(post.value("s_content").toString(), false).body, "VIDEO\r\nBYTES");
}

TEST(SandboxUploadsTest, PostedMediaStaysOutOfASharedMediaFolder)
{
    // Several services may serve one folder of sample media; what viewers post is each one's own.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.start({QStringLiteral("--media"), shared.path()})) << sandbox.output().toStdString();
    const QString api = sandbox.base() + QStringLiteral("new_system/api/v1/");
    const QByteArray token = httpPost(api + QStringLiteral("login?phone=07700000001&password=%1").arg(passwordDigest(QStringLiteral("password1"))))
                                 .json().object().value("auth").toString().toUtf8();
    HttpRequest upload;
    upload.method = "POST";
    upload.url = api + QStringLiteral("addSocialPost");
    upload.headers = {{"AuthKey", token}, {"Content-Type", "multipart/form-data; boundary=b0undary"}};
    upload.body = "--b0undary\r\nContent-Disposition: form-data; name=\"s_content\"; filename=\"a.jpg\"\r\n"
                  "Content-Type: image/jpeg\r\n\r\nPICTURE\r\n--b0undary--\r\n";
    ASSERT_EQ(http(upload).status, 200);
    const QJsonObject post = httpGet(api + QStringLiteral("listSocials?page=1")).json().object().value("data").toArray().at(0).toObject();
    EXPECT_EQ(httpGet(post.value("s_content").toString(), false).body, "PICTURE");
    EXPECT_TRUE(QDir(shared.path() + QStringLiteral("/uploads")).isEmpty());
}

TEST_F(SandboxHttpTest, PushPollDeliversMessagesForTheTokenAndBroadcasts)
{
    const QString token = http({"POST", sandbox.base() + "push/register", {}, {}, false}).json().object().value("token").toString();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(httpGet(sandbox.base() + "push/poll?timeout=0&token=" + token, false).json().array().size(), 0);

    HttpRequest other{"POST", sandbox.base() + "push/send?token=someone-else&title=Not%20yours", {}, {}, false};
    ASSERT_EQ(http(other).status, 200);
    HttpRequest mine{"POST", sandbox.base() + "push/send", {{"Content-Type", "application/json"}}, {}, false};
    mine.body = QJsonDocument(QJsonObject{{"token", token}, {"title", "New film"}, {"type", "movie"}, {"item", "7"}}).toJson();
    ASSERT_EQ(http(mine).status, 200);
    HttpRequest everyone{"POST", sandbox.base() + "push/send?body=For%20everyone", {}, {}, false};
    ASSERT_EQ(http(everyone).status, 200);

    const QJsonArray messages = httpGet(sandbox.base() + "push/poll?timeout=0&since=0&token=" + token, false).json().array();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).toObject().value("payload").toObject().value("item").toString(), "7");
    EXPECT_EQ(messages.at(1).toObject().value("payload").toObject().value("body").toString(), "For everyone");
    const qint64 last = messages.at(1).toObject().value("id").toInteger();
    EXPECT_EQ(httpGet(sandbox.base() + QStringLiteral("push/poll?timeout=0&since=%1&token=%2").arg(last).arg(token), false)
                  .json().array().size(),
              0);
    EXPECT_EQ(httpGet(sandbox.base() + "push/poll?since=x", false).status, 422);

    // A private message is pushed to the devices its receiver registered after signing in.
    const QByteArray receiver = login(QStringLiteral("07700000002"), QStringLiteral("password2"));
    ASSERT_EQ(httpPost(api("sendtoken?fToken=" + token), receiver).status, 200);
    ASSERT_EQ(httpPost(api(QStringLiteral("social/sendMessage?message_to=2&message_body=Are%20you%20there%3F")), login()).status,
              200);
    const QJsonArray pushed = httpGet(sandbox.base() + QStringLiteral("push/poll?timeout=0&since=%1&token=%2").arg(last).arg(token), false)
                                  .json().array();
    ASSERT_EQ(pushed.size(), 1);
    const QJsonObject payload = pushed.at(0).toObject().value("payload").toObject();
    EXPECT_EQ(payload.value("body").toString(), "Are you there?");
    EXPECT_EQ(payload.value("title").toString(), "sandbox_viewer");
}

TEST_F(SandboxHttpTest, WaitingPollIsAnsweredAsSoonAsAMessageIsSent)
{
    QNetworkAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *poll = manager.get(QNetworkRequest(QUrl(sandbox.base() + "push/poll?timeout=30&token=waiting")));
    // Let the poll reach the service and start waiting before anything is sent.
    waitUntil([] { return false; }, 300);
    ASSERT_FALSE(poll->isFinished());
    HttpRequest send{"POST", sandbox.base() + "push/send?token=waiting&title=Wake%20up", {}, {}, false};
    ASSERT_EQ(http(send).status, 200);
    ASSERT_TRUE(waitUntil([poll] { return poll->isFinished(); }, 20000));
    EXPECT_LT(clock.elapsed(), 15000) << "the poll should not run into its time-out";
    const QJsonArray messages = QJsonDocument::fromJson(poll->readAll()).array();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).toObject().value("payload").toObject().value("title").toString(), "Wake up");
    poll->deleteLater();
}

TEST_F(SandboxHttpTest, TextsFollowTheRequestLanguage)
{
    HttpRequest request;
    request.url = api(QStringLiteral("getMovie?id=2"));
    request.headers = {{"Accept-Language", "en"}};
    const QJsonObject english = http(request).json().object();
    request.headers = {{"Accept-Language", "ar"}};
    const QJsonObject arabic = http(request).json().object();
    request.headers = {{"Accept-Language", "ku"}};
    const QJsonObject kurdish = http(request).json().object();
    EXPECT_EQ(english.value("title").toString(), "The Hidden City");
    EXPECT_EQ(arabic.value("title").toString(), QStringLiteral("المدينة الخفية"));
    EXPECT_EQ(arabic.value("alt").toString(), "The Hidden City");
    EXPECT_EQ(kurdish.value("title"), arabic.value("title"));
}

TEST_F(SandboxHttpTest, WrongSignInIsTurnedDownWithTheServicesOwnMessageAndNoToken)
{
    struct Case {
        const char *name;
        QString phone, password;
    };
    const Case cases[] = {
        {"wrong password", "07700000001", "password2"},
        {"unknown phone", "07799999999", "password1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = httpPost(api(QStringLiteral("login?phone=%1&password=%2").arg(c.phone, passwordDigest(c.password))));
        // As the service refuses any action: 200, "code" "error", its own message, and no token.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json().object(),
                  QJsonObject({{"code", "error"}, {"message", "The phone number or the password is wrong."}}));
    }
    const HttpReply empty = httpPost(api(QStringLiteral("login?phone=07700000001&password=")));
    EXPECT_EQ(empty.status, 422);
    EXPECT_EQ(empty.json().object().value("message").toString(), "All fields are required");
}

TEST_F(SandboxHttpTest, TokenUpdateGivesThePushTokenToTheViewerNamedByNewToken)
{
    const auto devicesOf = [this](int user) {
        HttpRequest send{"POST", sandbox.base() + QStringLiteral("push/send?user_id=%1&title=Hello").arg(user), {}, {}, false};
        return http(send).json().object().value("ids").toArray().size();
    };
    // Registered before anyone signed in, as at a first launch.
    ASSERT_EQ(httpPost(api(QStringLiteral("sendtoken?fToken=device-7"))).status, 200);
    EXPECT_EQ(devicesOf(2), 0);

    // The update names the new sign-in in "newToken"; no "AuthKey" is needed for it.
    const QByteArray layla = login(QStringLiteral("07700000002"), QStringLiteral("password2"));
    const HttpReply updated = httpPost(api(QStringLiteral("updatetoken?oldToken=device-7&newToken=") + layla));
    ASSERT_EQ(updated.status, 200);
    EXPECT_EQ(updated.json().object().value("code").toString(), "done");
    EXPECT_EQ(devicesOf(2), 1);
    const QJsonArray delivered = httpGet(sandbox.base() + "push/poll?timeout=0&token=device-7", false).json().array();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered.at(0).toObject().value("payload").toObject().value("title").toString(), "Hello");

    // "newToken" wins over the header: naming another viewer moves the device to them...
    const QByteArray karwan = login(QStringLiteral("07700000003"), QStringLiteral("password3"));
    ASSERT_EQ(httpPost(api(QStringLiteral("updatetoken?oldToken=device-7&newToken=") + karwan), layla).status, 200);
    EXPECT_EQ(devicesOf(2), 0);
    EXPECT_EQ(devicesOf(3), 1);
    // ...and a token that names no sign-in leaves it to nobody.
    ASSERT_EQ(httpPost(api(QStringLiteral("updatetoken?oldToken=device-7&newToken=no-such-sign-in")), karwan).status, 200);
    EXPECT_EQ(devicesOf(3), 0);
}

TEST(SandboxHost, ListensOnTheAddressGivenAndOnlyThere)
{
    SandboxProcess other;
    ASSERT_TRUE(other.start({QStringLiteral("--host"), QStringLiteral("127.0.0.2")})) << other.output().toStdString();
    const QUrl base(other.base());
    EXPECT_EQ(base.host(), "127.0.0.2");
    const HttpReply config = httpGet(other.base() + "remote-config", false);
    ASSERT_EQ(config.status, 200);
    EXPECT_EQ(config.json().object().value("base").toString(), other.base());
    EXPECT_EQ(httpGet(other.base() + "new_system/api/v1/slider").status, 200);

    // Nothing of it listens on the loopback default: whatever answers there (if anything) is not this service.
    ASSERT_EQ(other.control({{"clear_log", true}}).status, 200);
    httpGet(QStringLiteral("http://127.0.0.1:%1/probe").arg(base.port()), false);
    EXPECT_TRUE(other.requestLog().isEmpty());
}

} // namespace
