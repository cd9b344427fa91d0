#include "core/network/LumoDoruduEndpoint.h"
#include "support/ClosedPort.h"
#include "core/network/ResponseModel.h"
#include "core/support/EngineFixture.h"
#include "platform/queue/ManualScheduler.h"

#include <QtNetwork/QTcpServer>

using lumo::LumoDoruduEndpoint;
using lumo::NetworkError;
using lumo::ResponseModel;
using lumo::test::Reply;
using lumo::test::EngineFixture;
using E = LumoDoruduEndpoint;

namespace {

struct ReplyCase {
    const char *name;
    Reply answer;
    std::optional<NetworkError> expected; ///< nullopt: success
};

void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << c.name;
}

Reply answer(int status, const char *body)
{
    return Reply{.status = status, .body = QByteArray(body)};
}

class StatusMapping : public EngineFixture, public ::testing::WithParamInterface<ReplyCase> {};
class ArrayReplies : public EngineFixture, public ::testing::WithParamInterface<ReplyCase> {};

} // namespace

TEST_P(StatusMapping, ReplyBecomesSuccessOrMatchingError)
{
    const ReplyCase &c = GetParam();
    server.respond(c.answer);
    const auto received = run<ResponseModel>(E::slider{});
    ASSERT_EQ(received.calls, 1);
    EXPECT_TRUE(received.onMainThread);
    if (!c.expected) {
        EXPECT_TRUE(received.result->isSuccess());
        return;
    }
    ASSERT_FALSE(received.result->isSuccess());
    EXPECT_EQ(lumo::rawValue(received.result->error()).toStdString(), lumo::rawValue(*c.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusMapping,
    ::testing::Values(
        ReplyCase{"status299IsSuccess", answer(299, R"({"code":"1"})"), std::nullopt},
        ReplyCase{"emptyObjectDecodes", answer(200, "{}"), std::nullopt},
        ReplyCase{"status300IsFailure", answer(300, R"({"code":"1"})"), NetworkError::faieldDecode},
        ReplyCase{"exactMessageSelectsCase", answer(422, R"({"message":"The email has already been taken."})"),
                  NetworkError::emailAlreadyTaken},
        ReplyCase{"phoneTaken", answer(400, R"({"message":"The phone has already been taken."})"),
                  NetworkError::phoneNumberError},
        ReplyCase{"lowerCaseFirstLetter", answer(422, R"({"message":"the email has already been taken."})"),
                  NetworkError::faieldDecode},
        ReplyCase{"trailingBlank", answer(422, R"({"message":"The email has already been taken. "})"),
                  NetworkError::faieldDecode},
        ReplyCase{"noFullStop", answer(422, R"({"message":"The email has already been taken"})"),
                  NetworkError::faieldDecode},
        ReplyCase{"serverSelectsUnknownError", answer(500, R"({"message":"Something wen't wrong, try again please."})"),
                  NetworkError::unknownError},
        ReplyCase{"shortFallbackTextIsNoCase", answer(500, R"({"message":"Something wen't wrong"})"),
                  NetworkError::faieldDecode},
        ReplyCase{"htmlError", answer(500, "<html><body>Bad gateway</body></html>"), NetworkError::faieldDecode},
        ReplyCase{"messageNumber", answer(422, R"({"message":5})"), NetworkError::faieldDecode},
        ReplyCase{"messageNull", answer(422, R"({"message":null})"), NetworkError::faieldDecode},
        ReplyCase{"messageMissing", answer(422, R"({"error":"x"})"), NetworkError::faieldDecode},
        ReplyCase{"arrayBodyOnFailure", answer(422, R"(["The email has already been taken."])"),
                  NetworkError::faieldDecode},
        ReplyCase{"emptyBodyOnFailure", answer(404, ""), NetworkError::faieldDecode},
        ReplyCase{"redirectWithoutAnAddressIsTheAnswer", answer(302, R"({"message":"All fields are required"})"),
                  NetworkError::validation},
        ReplyCase{"emptyBody200", answer(200, ""), NetworkError::faieldDecode},
        ReplyCase{"emptyBody204", answer(204, ""), NetworkError::faieldDecode},
        ReplyCase{"notJson", answer(200, "hello"), NetworkError::faieldDecode},
        ReplyCase{"jsonNull", answer(200, "null"), NetworkError::faieldDecode},
        ReplyCase{"wrongFieldType", answer(200, R"({"code":1})"), NetworkError::faieldDecode},
        ReplyCase{"arrayForRecord", answer(200, R"([{"code":"1"}])"), NetworkError::faieldDecode},
        ReplyCase{"truncatedJson", answer(200, R"({"code":"1")"), NetworkError::faieldDecode},
        ReplyCase{"cutOffTransfer", Reply{.body = R"({"code":"1"})", .cutOff = true},
                  NetworkError::unknownError}),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST_P(ArrayReplies, TopLevelMustBeAnArrayOfDecodableRecords)
{
    const ReplyCase &c = GetParam();
    server.respond(c.answer);
    const auto received = run<std::vector<ResponseModel>>(E::section{});
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.result->isSuccess(), !c.expected.has_value());
    if (c.expected && !received.result->isSuccess()) {
        EXPECT_EQ(received.result->error(), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, ArrayReplies,
    ::testing::Values(ReplyCase{"emptyArray", answer(200, "[]"), std::nullopt},
                      ReplyCase{"twoRecords", answer(200, R"([{"code":"a"},{}])"), std::nullopt},
                      ReplyCase{"singleObject", answer(200, R"({"code":"a"})"), NetworkError::faieldDecode},
                      ReplyCase{"oneBadElement", answer(200, R"([{"code":"a"},{"code":2}])"), NetworkError::faieldDecode},
                      ReplyCase{"nullElement", answer(200, R"([null])"), NetworkError::faieldDecode}),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST_F(EngineFixture, DecodedValuesReachTheCaller)
{
    server.respond({.body = R"({"code":"done","message":"ok","extra":[1]})"});
    const auto one = run<ResponseModel>(E::addMovieToFavorite{1});
    ASSERT_TRUE(one.result->isSuccess());
    EXPECT_EQ(one.result->value().code, QStringLiteral("done"));
    EXPECT_EQ(one.result->value().message, QStringLiteral("ok"));

    server.respond({.body = R"(["Alpha","بەتا"])"});
    const auto titles = run<std::vector<QString>>(E::getMovieTitles{});
    ASSERT_TRUE(titles.result->isSuccess());
    EXPECT_EQ(titles.result->value(), (std::vector<QString>{QStringLiteral("Alpha"), QStringLiteral("بەتا")}));
}

TEST_F(EngineFixture, RefusedConnectionIsUnknownErrorOnMainThread)
{
    store().setValue(QStringLiteral("host"), lumo::test::closedLocalUrl());
    const auto received = run<ResponseModel>(E::slider{});
    ASSERT_EQ(received.calls, 1);
    EXPECT_TRUE(received.onMainThread);
    EXPECT_EQ(received.result->error(), NetworkError::unknownError);
}

TEST_F(EngineFixture, AddressWithoutSchemeEndsAsTransportError)
{
    store().setValue(QStringLiteral("host"), QStringLiteral("no-scheme"));
    const auto received = run<ResponseModel>(E::slider{});
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.result->error(), NetworkError::unknownError);
}

TEST_F(EngineFixture, IdleTimeOutIsUnknownError)
{
    lumo::net::setTimeouts({.idleSeconds = 0.2, .resourceSeconds = 25, .requestSeconds = 60});
    server.respond({.silent = true});
    const auto received = run<ResponseModel>(E::slider{});
    ASSERT_EQ(received.calls, 1);
    EXPECT_TRUE(received.onMainThread);
    EXPECT_EQ(received.result->error(), NetworkError::unknownError);
}

TEST_F(EngineFixture, OverallLimitIsTheShorterOfResourceAndRequestLimits)
{
    struct Limits {
        double resource, request, shorter;
    };
    // The transfer's own limit first, then the request's.
    for (const Limits l : {Limits{25, 60, 25}, Limits{90, 40, 40}}) {
        SCOPED_TRACE(l.shorter);
        lumo::ManualScheduler clock;
        lumo::net::setTimeouts({.idleSeconds = 600, .resourceSeconds = l.resource, .requestSeconds = l.request});
        server.respond({.silent = true});
        const std::size_t before = server.requestCount();
        std::optional<lumo::Result<ResponseModel>> result;
        lumo::NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint(E::slider{}),
                                                    [&](lumo::Result<ResponseModel> r) { result.emplace(std::move(r)); });
        ASSERT_TRUE(lumo::test::waitUntil([&] { return server.requestCount() == before + 1; }));
        clock.advance(l.shorter - 1);
        lumo::test::drainEvents();
        EXPECT_FALSE(result.has_value());
        clock.advance(1.5);
        ASSERT_TRUE(lumo::test::waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->error(), NetworkError::unknownError);
    }
}

TEST(NetworkErrorText, RawValuesRoundTripExactly)
{
    EXPECT_EQ(lumo::rawValue(NetworkError::faieldDecode), QStringLiteral("Error with fetching data"));
    EXPECT_EQ(lumo::rawValue(NetworkError::unknownError), QStringLiteral("Something wen't wrong, try again please."));
    EXPECT_EQ(lumo::rawValue(NetworkError::unknownError).size(), 40);
    EXPECT_EQ(lumo::networkErrorFromRawValue(QStringLiteral("The phone must be 11 digits.")),
              NetworkError::phoneLengthValidation);
    EXPECT_FALSE(lumo::networkErrorFromRawValue(QStringLiteral("Error with fetching data ")).has_value());
    EXPECT_EQ(lumo::NetworkEngine::errorMessage(std::nullopt), QStringLiteral("Something wen't wrong"));
    EXPECT_EQ(lumo::NetworkEngine::errorMessage(QByteArray("{}")), QString());
}

TEST_F(EngineFixture, RedirectedRequestIsJudgedByItsFinalAnswer)
{
    server.on(QStringLiteral("/new_system/api/v1/slider"),
              Reply{.status = 301, .body = R"({"message":"All fields are required"})",
                    .headers = {{"Location", "/moved/slider?again=1"}}});
    server.on(QStringLiteral("/moved/slider"), Reply{.status = 200, .body = R"({"code":"done","message":"here"})"});
    const auto received = run<ResponseModel>(E::slider{});
    ASSERT_EQ(received.calls, 1);
    ASSERT_TRUE(received.result->isSuccess());
    EXPECT_EQ(received.result->value().message, QStringLiteral("here"));
    // The redirected request still carries the application's headers.
    EXPECT_EQ(server.last().header("Authorization"), "Basic " + QByteArray("user:pa:ss").toBase64());
}

TEST_F(EngineFixture, CredentialsStayWithTheOriginTheyWereMeantFor)
{
    store().setValue(QStringLiteral("auth"), QStringLiteral("viewer-token"));
    lumo::test::ScriptedService elsewhere; // another port: another origin
    elsewhere.respond(Reply{.status = 200, .body = R"({"code":"done","message":"elsewhere"})"});
    struct Case {
        const char *name;
        QString location;
        bool credentialsKept;
    };
    const Case cases[] = {
        {"same origin", QStringLiteral("/moved/slider"), true},
        {"another port", elsewhere.baseUrl() + QStringLiteral("moved/slider"), false},
        {"another host name for the same machine",
         QStringLiteral("http://localhost:%1/moved/slider").arg(server.port()), false},
    };
    server.on(QStringLiteral("/moved/slider"), Reply{.status = 200, .body = R"({"code":"done","message":"here"})"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        elsewhere.clearRequests();
        server.on(QStringLiteral("/new_system/api/v1/slider"),
                  Reply{.status = 307, .headers = {{"Location", c.location.toUtf8()}}});
        const auto received = run<ResponseModel>(E::slider{});
        ASSERT_EQ(received.calls, 1);
        ASSERT_TRUE(received.result->isSuccess());
        const auto &target = c.location.startsWith(elsewhere.baseUrl()) ? elsewhere : server;
        ASSERT_FALSE(target.requests().isEmpty());
        const lumo::test::RecordedRequest &followed = target.requests().last();
        EXPECT_EQ(followed.path, QStringLiteral("/moved/slider"));
        if (c.credentialsKept) {
            EXPECT_EQ(followed.header("Authorization"), "Basic " + QByteArray("user:pa:ss").toBase64());
            EXPECT_EQ(followed.header("AuthKey"), QByteArray("viewer-token"));
        } else {
            EXPECT_FALSE(followed.header("Authorization").has_value());
            EXPECT_FALSE(followed.header("AuthKey").has_value());
        }
        // Headers that open nothing travel on either way.
        EXPECT_EQ(followed.header("Accept-Language"), QByteArray("en"));
    }
}
