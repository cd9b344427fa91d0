// Every reply of the social, request, notification, account and media endpoints checked against
// the JSON types its record decodes. The client decodes strictly: one value of the wrong JSON
// type fails the whole reply, so each key is checked wherever it appears.
#include "support/sandbox/SandboxProcess.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

using namespace lumo::test;

namespace {

enum class Kind { Int, Text, Number, Ints, Object, Objects };

struct Field;
using Shape = std::vector<Field>;

struct Field {
    const char *key;
    Kind kind;
    const Shape *nested = nullptr;
    bool required = false;
};

bool isWhole(const QJsonValue &v)
{
    return v.isDouble() && v.toDouble() == double(v.toInteger());
}

void checkObject(const QJsonObject &object, const Shape &shape, const QString &path, QStringList &problems);

void checkValue(const QJsonValue &value, const Field &field, const QString &path, QStringList &problems)
{
    auto fail = [&](const char *what) { problems.append(path + QStringLiteral(": expected ") + QLatin1String(what)); };
    switch (field.kind) {
    case Kind::Int:
        if (!isWhole(value))
            fail("a whole number");
        break;
    case Kind::Text:
        if (!value.isString())
            fail("text");
        break;
    case Kind::Number:
        if (!value.isDouble())
            fail("a number");
        break;
    case Kind::Ints:
        if (!value.isArray())
            fail("an array of whole numbers");
        for (const QJsonValue &v : value.toArray())
            if (!isWhole(v))
                fail("an array of whole numbers");
        break;
    case Kind::Object:
        if (!value.isObject())
            fail("an object");
        else
            checkObject(value.toObject(), *field.nested, path, problems);
        break;
    case Kind::Objects:
        if (!value.isArray()) {
            fail("an array of objects");
            break;
        }
        for (int k = 0; k < value.toArray().size(); ++k) {
            const QJsonValue element = value.toArray().at(k);
            if (!element.isObject())
                fail("an array of objects");
            else
                checkObject(element.toObject(), *field.nested, path + QStringLiteral("[%1]").arg(k), problems);
        }
        break;
    }
}

void checkObject(const QJsonObject &object, const Shape &shape, const QString &path, QStringList &problems)
{
    for (const Field &field : shape) {
        const QJsonValue value = object.value(QLatin1String(field.key));
        const QString at = path + QLatin1Char('.') + QLatin1String(field.key);
        if (value.isUndefined() || value.isNull()) {
            if (field.required)
                problems.append(at + QStringLiteral(": required"));
            continue;
        }
        checkValue(value, field, at, problems);
    }
}

Shape page(const Shape *item)
{
    return {{"current_page", Kind::Int}, {"data", Kind::Objects, item}, {"next_page_url", Kind::Text}};
}

Shape laravelPage(const Shape *item)
{
    Shape shape = page(item);
    shape.insert(shape.end(), {{"first_page_url", Kind::Text}, {"from", Kind::Int}, {"last_page", Kind::Int},
                             {"last_page_url", Kind::Text}, {"path", Kind::Text}, {"per_page", Kind::Int},
                             {"prev_page_url", Kind::Text}, {"to", Kind::Int}, {"total", Kind::Int}});
    return shape;
}

const Shape wallUser{{"id", Kind::Int}, {"nicename", Kind::Text}, {"profileimg", Kind::Text}, {"user_img", Kind::Text}};
const Shape wallComment{{"sc_id", Kind::Int},        {"sc_body", Kind::Text},    {"sc_enable", Kind::Int},
                       {"created_at", Kind::Text},  {"updated_at", Kind::Text}, {"user", Kind::Object, &wallUser}};
const Shape wallLike{{"sl_id", Kind::Int}, {"created_at", Kind::Text}, {"updated_at", Kind::Text},
                    {"user", Kind::Object, &wallUser}};
Shape postShape(const char *created, const char *updated)
{
    return {{"s_id", Kind::Int},      {"s_type", Kind::Text},   {"s_content", Kind::Text},
            {"s_body", Kind::Text},   {"s_viewed", Kind::Int},  {created, Kind::Text},
            {updated, Kind::Text},    {"s_liked", Kind::Int},   {"s_comments", Kind::Int},
            {"s_likes", Kind::Int},   {"is_mine", Kind::Int},   {"user", Kind::Object, &wallUser},
            {"comments", Kind::Objects, &wallComment},          {"likes", Kind::Objects, &wallLike}};
}
const Shape wallPost = postShape("created_at", "updated_at");
const Shape profilePost = postShape("createdAt", "updatedAt");
const Shape wallPage = page(&wallPost);
const Shape follwing{{"id", Kind::Int}, {"nicename", Kind::Text}, {"gender", Kind::Int}, {"profileimg", Kind::Text},
                    {"user_img", Kind::Text}};
const Shape followData{{"f_id", Kind::Int},           {"f_user_id", Kind::Int},
                      {"f_following_id", Kind::Int}, {"f_following", Kind::Object, &follwing},
                      {"f_user", Kind::Object, &follwing}, {"created_at", Kind::Text},
                      {"updated_at", Kind::Text}};
const Shape profilePosts{{"data", Kind::Objects, &profilePost, true}, {"next_page_url", Kind::Text}};
const Shape profile{{"id", Kind::Int},           {"isFollowed", Kind::Int},   {"followers_count", Kind::Int},
                   {"following_count", Kind::Int}, {"posts_count", Kind::Int}, {"user_img", Kind::Text},
                   {"nicename", Kind::Text},    {"posts", Kind::Object, &profilePosts},
                   {"followers", Kind::Objects, &followData}, {"following", Kind::Objects, &followData}};
const Shape room{{"message_from", Kind::Int},   {"profileimg", Kind::Text},       {"nicename", Kind::Text},
                {"message_body", Kind::Text},  {"message_seen", Kind::Int},      {"message_seen_date", Kind::Text},
                {"created_at", Kind::Text},    {"max_created_at", Kind::Text}};
const Shape roomsPage = page(&room);
const Shape party{{"id", Kind::Int}, {"profileimg", Kind::Text}, {"nicename", Kind::Text}};
const Shape message{{"id", Kind::Int},           {"message_body", Kind::Text}, {"created_at", Kind::Text},
                   {"from", Kind::Object, &party}, {"to", Kind::Object, &party}};
const Shape messagePage = page(&message);
const Shape addedWallComment{{"sc_id", Kind::Int},       {"sc_user_id", Kind::Int},  {"sc_social_id", Kind::Int},
                            {"sc_body", Kind::Text},    {"created_at", Kind::Text}, {"updated_at", Kind::Text},
                            {"user", Kind::Object, &wallUser}};
const Shape socialAddComment{{"code", Kind::Text}, {"message", Kind::Text}, {"comment", Kind::Object, &addedWallComment}};
const Shape requestUser{{"nicename", Kind::Text}, {"gender", Kind::Int},       {"profileimg", Kind::Text},
                       {"id", Kind::Int},        {"user_img", Kind::Text},    {"user_img_full", Kind::Text},
                       {"is_admin", Kind::Int}};
const Shape requestReply{{"reply_id", Kind::Int},    {"reply_request_id", Kind::Int}, {"reply_user", Kind::Int},
                        {"reply_body", Kind::Text}, {"reply_seen", Kind::Int},       {"created_at", Kind::Text},
                        {"updated_at", Kind::Text}, {"user", Kind::Object, &requestUser}};
const Shape requestData{{"id", Kind::Int},         {"userid", Kind::Int},        {"title", Kind::Text},
                       {"imdb", Kind::Text},      {"descr", Kind::Text},        {"adddate", Kind::Text},
                       {"status", Kind::Int},     {"finalid", Kind::Int},       {"submitdate", Kind::Text},
                       {"playerid", Kind::Text},  {"cposter", Kind::Text},      {"lastupdate", Kind::Text},
                       {"remark", Kind::Text},    {"user", Kind::Object, &requestUser},
                       {"reply", Kind::Objects, &requestReply}};
const Shape requestPage = laravelPage(&requestData);
const Shape addRequestReplay{{"code", Kind::Text}, {"message", Kind::Text}, {"id", Kind::Int},
                            {"reply", Kind::Object, &requestReply}};
const Shape action{{"code", Kind::Text}, {"message", Kind::Text}};
const Shape loginReply{{"code", Kind::Text}, {"message", Kind::Text}, {"auth", Kind::Text}};
const Shape notifyInfo{{"title", Kind::Text}, {"poster", Kind::Text}};
const Shape notification{{"notify_id", Kind::Int},      {"notify_type", Kind::Text},  {"notify_item", Kind::Text},
                        {"notify_title", Kind::Text},  {"notify_body", Kind::Text},  {"notify_created", Kind::Text},
                        {"notify_data", Kind::Object, &notifyInfo}};
const Shape notificationPage = page(&notification);
const Shape reason{{"reason_id", Kind::Int}, {"reason", Kind::Text}};
const Shape quality{{"url", Kind::Text}, {"srt", Kind::Text}, {"webvtt", Kind::Text}, {"type", Kind::Text}};
const Shape skipList{{"begin", Kind::Ints}, {"ends", Kind::Ints}};
const Shape skipIntro{{"from", Kind::Number}, {"to", Kind::Number}};
const Shape movieInfo{{"code", Kind::Text},           {"type", Kind::Text},
                     {"data", Kind::Objects, &quality}, {"skipList", Kind::Object, &skipList},
                     {"skipIntro", Kind::Object, &skipIntro}, {"has_skip_count", Kind::Int},
                     {"skip_intro_count", Kind::Int}};
const Shape update{{"code", Kind::Text, nullptr, true},    {"message", Kind::Text, nullptr, true},
                  {"version", Kind::Text, nullptr, true}, {"url", Kind::Text, nullptr, true},
                  {"force", Kind::Int, nullptr, true}};

struct Case {
    const char *name;
    QByteArray method;
    QString path;
    const Shape *shape;
    bool array = false;       // the top level is an array of `shape`
    bool needsItems = false;  // the list ("data" or the array) must not be empty
};

TEST(SandboxShapes, EveryReplyHasTheTypesItsRecordDecodes)
{
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.start());
    const QString api = sandbox.base() + QStringLiteral("new_system/api/v1/");
    const HttpReply signIn = httpPost(api + "login?phone=07700000001&password=" + passwordDigest("password1"));
    const QByteArray token = signIn.json().object().value("auth").toString().toUtf8();
    ASSERT_FALSE(token.isEmpty());

    const Case cases[] = {
        {"login", "POST", "login?phone=07700000002&password=" + passwordDigest("password2"), &loginReply},
        {"wall", "GET", "listSocials?page=1", &wallPage, false, true},
        {"profile", "GET", "social/profile?id=2&page=1", &profile},
        {"like", "POST", "social/addLike?sl_social_id=2&sl_like=1", &action},
        {"wall comment", "POST", "social/addComment?sc_social_id=2&sc_body=Nice", &socialAddComment},
        {"send message", "POST", "social/sendMessage?message_to=3&message_body=Hello", &action},
        {"rooms", "GET", "social/getMyMessages?page=1", &roomsPage, false, true},
        {"room", "GET", "social/getSingleMessage?message_from=2&page=1", &messagePage, false, true},
        {"follow", "POST", "social/following_action?action=unfollow&followed=2", &action},
        {"report post", "POST", "social/reportSocial?s_id=2", &action},
        {"requests", "GET", "listRequests?page=1", &requestPage, false, true},
        {"add request", "POST", "request?title=&imdb=tt0001&describe=More%20films&dev_id=", &action},
        {"my requests", "GET", "myRequests?page=1", &requestPage, false, true},
        {"request reply", "POST", "reply?request_id=1&reply_body=Thanks", &addRequestReplay},
        {"notifications", "POST", "getNotify?page=1", &notificationPage, false, true},
        {"reasons", "GET", "listReasons?lang=ar", &reason, true, true},
        {"report title", "POST", "reportMovie?movie_id=3&reason=1&description=Out%20of%20sync&lang=en", &action},
        {"film media", "GET", "getSingle?id=3&season=&key=", &movieInfo},
        {"update check", "GET", "version?platform=ios&version=1.0.0", &update},
        {"push token", "POST", "sendtoken?fToken=device-1", &action},
        {"token update", "POST", "updatetoken?oldToken=device-1&newToken=x", &action},
        {"recovery", "POST", "recoveryWthPhone?phone=07700000003", &action},
        {"profile update", "POST",
         "updateInfoV2?address=Erbil&fb=&tw=&ym=&birthday=1990-01-01&gender=2&nicename=sandbox_viewer&password=&"
         "email=viewer%40lumo.test&about=Hi",
         &action},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.method = c.method;
        request.url = api + c.path;
        request.headers = {{"AuthKey", token}};
        const HttpReply reply = http(request);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        QStringList problems;
        const QJsonDocument doc = reply.json();
        if (c.array) {
            ASSERT_TRUE(doc.isArray());
            checkValue(doc.array(), Field{"", Kind::Objects, c.shape}, QStringLiteral("$"), problems);
            if (c.needsItems) {
                EXPECT_FALSE(doc.array().isEmpty());
            }
        } else {
            ASSERT_TRUE(doc.isObject());
            checkObject(doc.object(), *c.shape, QStringLiteral("$"), problems);
            if (c.needsItems) {
                EXPECT_FALSE(doc.object().value("data").toArray().isEmpty());
            }
        }
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
