// The user record and its copy in the defaults store, and how the account view models judge
// replies and typed values, without a service.

#include "account/login/LoginViewModel.h"
#include "account/recover/ForgetPasswordViewModel.h"
#include "account/register/RegisterViewModel.h"
#include "account/user/UserInfo.h"
#include "core/json/JsonDecode.h"
#include "core/support/ScopedDefaults.h"
#include "core/user/UserManager.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

std::optional<UserInfo> decodeInfo(const char *json) { return json::decode<UserInfo>(QByteArray(json)); }

TEST(UserInfoTest, DecodesEveryKeyAndFailsOnAMistypedOne)
{
    const auto full = decodeInfo(R"({"code": "done", "data": {"id": 7, "nicename": "Sara", "email": "s@x.io",
        "phone": "07700000009", "about": "hi", "address": "Erbil", "fb": "f", "tw": "t", "ym": "i",
        "birthday": "1990-01-01", "regdate": "2020", "approved": null, "ipaddress": "1", "lastlogin": null,
        "gender": 2, "color": "#fff", "fontsize": 16, "fontfamily": "x", "fontopacity": 1,
        "backgroundcolor": "#000", "backgroundopacity": 0, "edgestyle": "none", "windowcolor": "#000",
        "windowopacity": 0, "password_expire": null, "user_img": "http://h/p.jpg", "extra": [1]}})");
    ASSERT_TRUE(full);
    ASSERT_TRUE(full->data);
    EXPECT_EQ(full->data->id, 7);
    EXPECT_EQ(full->data->ym, QStringLiteral("i"));
    EXPECT_EQ(full->data->gender, 2);
    EXPECT_FALSE(full->data->approved) << "null decodes as absent";
    EXPECT_TRUE(full->isStorable());

    EXPECT_FALSE(decodeInfo(R"({"data": {"approved": "1"}})")) << "a number sent as text fails the reply";
    EXPECT_FALSE(decodeInfo(R"({"data": {"nicename": 5}})"));
    ASSERT_TRUE(decodeInfo("{}"));
    EXPECT_FALSE(decodeInfo("{}")->isStorable()) << "no data, nothing to store";
    EXPECT_FALSE(decodeInfo(R"({"code": "error", "data": {}})")->isStorable());
    EXPECT_TRUE(decodeInfo(R"({"code": "Error", "data": {}})")->isStorable()) << "the test is case-sensitive";
}

TEST(UserInfoTest, StoringRemovesEmptyTextsAndZeroNumbersButAlwaysWritesAbout)
{
    test::ScopedDefaults defaults;
    DefaultsStore &store = defaults.store();
    for (const char *key : {"id", "userEmail", "userImageProfile", "userPhoneNumber", "userNicName", "birthday", "fb",
                            "insta", "twitter", "gender", "userAddress", "about"})
        store.setValue(QString::fromLatin1(key), QStringLiteral("old"));

    const auto info = decodeInfo(R"({"data": {"id": 0, "nicename": "", "email": "new@x.io", "gender": 0,
                                             "ym": "insta1", "tw": "tw1"}})");
    ASSERT_TRUE(info);
    storeUserInfo(*info, UserInfoStore::login);
    const UserManager &user = UserManager::shared();
    EXPECT_FALSE(store.value("id").isValid());
    EXPECT_FALSE(store.value("gender").isValid());
    EXPECT_FALSE(store.value("userNicName").isValid());
    EXPECT_FALSE(store.value("userPhoneNumber").isValid());
    EXPECT_EQ(user.userEmail(), QStringLiteral("new@x.io"));
    EXPECT_EQ(user.insta(), QStringLiteral("insta1"));
    EXPECT_EQ(user.twitter(), QStringLiteral("tw1"));
    EXPECT_EQ(store.value("about"), QVariant(QString())) << "about is written as empty text, not removed";
}

TEST(UserInfoTest, TheProfileUpdateLeavesTheIdAndPhoneTheLoginStored)
{
    test::ScopedDefaults defaults;
    const auto first = decodeInfo(R"({"data": {"id": 7, "phone": "07700000001", "nicename": "Sara", "gender": 1}})");
    storeUserInfo(*first, UserInfoStore::login);
    const auto later = decodeInfo(R"({"data": {"id": 99, "phone": "000", "nicename": "Sara K", "gender": 2}})");
    storeUserInfo(*later, UserInfoStore::profileUpdate);
    const UserManager &user = UserManager::shared();
    EXPECT_EQ(user.id(), 7);
    EXPECT_EQ(user.userPhoneNumber(), QStringLiteral("07700000001"));
    EXPECT_EQ(user.userNicName(), QStringLiteral("Sara K"));
    EXPECT_EQ(user.gender(), 2);
}

TEST(LoginReplyTest, OnlyAReplyWithATokenLogsInAnythingElseShowsItsTextAndStoresNothing)
{
    struct Case {
        const char *name;
        Result<Login> outcome;
        QString shown;
    };
    const Case cases[] = {
        {"no token, own message", Result<Login>::success({QStringLiteral("error"), QStringLiteral("Wrong password"), {}}),
         QStringLiteral("Wrong password")},
        {"empty token, no message", Result<Login>::success({QStringLiteral("done"), {}, QString()}),
         QStringLiteral("Something wen't wrong, try again please.")},
        {"failed request", Result<Login>::failure(NetworkError::faieldDecode), QStringLiteral("Error with fetching data")},
        // The token travels in a raw header and is kept across restarts: only a plain one will do.
        {"token with a line break", Result<Login>::success({QStringLiteral("done"), {}, QStringLiteral("abc\r\nX-Evil: 1")}),
         QStringLiteral("Something wen't wrong, try again please.")},
        {"token with a space", Result<Login>::success({QStringLiteral("done"), {}, QStringLiteral("abc def")}),
         QStringLiteral("Something wen't wrong, try again please.")},
        {"token beyond ASCII", Result<Login>::success({QStringLiteral("done"), {}, QStringLiteral("abc\u00e9")}),
         QStringLiteral("Something wen't wrong, try again please.")},
        {"token with a control character", Result<Login>::success({QStringLiteral("done"), {}, QStringLiteral("abc\tdef")}),
         QStringLiteral("Something wen't wrong, try again please.")},
        {"token too long", Result<Login>::success({QStringLiteral("done"), {}, QString(513, QLatin1Char('a'))}),
         QStringLiteral("Something wen't wrong, try again please.")},
    };
    for (const Case &c : cases) {
        test::ScopedDefaults defaults;
        defaults.store().setValue("userNicName", QStringLiteral("kept"));
        std::optional<std::optional<QString>> shown;
        LoginViewModel::finishLogin(c.outcome, [&](std::optional<QString> text) { shown = text; });
        ASSERT_TRUE(shown.has_value()) << c.name << ": completes at once, no request";
        EXPECT_EQ(shown->value_or(QString()), c.shown) << c.name;
        EXPECT_FALSE(defaults.store().value("auth").isValid()) << c.name;
        EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("kept")) << c.name;
    }
}

TEST(LoginReplyTest, TokensOfPrintableAsciiUpToTheLimitAreUsable)
{
    EXPECT_TRUE(LoginViewModel::isUsableToken(QStringLiteral("a")));
    EXPECT_TRUE(LoginViewModel::isUsableToken(QStringLiteral("eyJhbGciOi.J9-_~!/+=")));
    EXPECT_TRUE(LoginViewModel::isUsableToken(QString(LoginViewModel::kMaximumTokenLength, QLatin1Char('z'))));
    EXPECT_FALSE(LoginViewModel::isUsableToken(QString()));
    EXPECT_FALSE(LoginViewModel::isUsableToken(QString(LoginViewModel::kMaximumTokenLength + 1, QLatin1Char('z'))));
    for (const char16_t bad : {u' ', u'\r', u'\n', u'\t', u'\0', u'\x7f', u'\u00a0', u'\u0661'})
        EXPECT_FALSE(LoginViewModel::isUsableToken(QStringLiteral("ab") + QChar(bad) + QStringLiteral("cd"))) << int(bad);
}

TEST(LoginReplyTest, ARecordThatReportsAnErrorOrHasNoDataKeepsTheStoredProfile)
{
    for (const char *json : {R"({"code": "error"})", R"({"code": "error", "data": {"nicename": "X"}})"}) {
        test::ScopedDefaults defaults;
        defaults.store().setValue("userNicName", QStringLiteral("kept"));
        defaults.store().setValue("about", QStringLiteral("bio"));
        std::optional<QString> shown;
        LoginViewModel::storeUserInfoReply(Result<UserInfo>::success(*decodeInfo(json)),
                                           [&](std::optional<QString> text) { shown = text; });
        EXPECT_EQ(shown, QStringLiteral("Something wen't wrong, try again please.")) << json;
        EXPECT_EQ(UserManager::shared().userNicName(), QStringLiteral("kept")) << json;
        EXPECT_EQ(UserManager::shared().about(), QStringLiteral("bio")) << json;
    }
}

TEST(RegisterChecksTest, ThePasswordLengthIsCheckedFirstThenTheRequiredFields)
{
    struct Case {
        RegisterViewModel model;
        std::optional<NetworkError> expected;
    };
    const Case cases[] = {
        {{QStringLiteral("Sara"), QStringLiteral("07700000009"), QStringLiteral("12345"), QStringLiteral("s@x.io")},
         NetworkError::password},
        {{QString(), QString(), QStringLiteral("12345"), QString()}, NetworkError::password},
        {{QStringLiteral("Sara"), QString(), QStringLiteral("123456"), QString()}, NetworkError::validation},
        {{QStringLiteral("Sara"), QStringLiteral("077"), QStringLiteral("123456"), QString()}, NetworkError::validation},
        {{QString(), QStringLiteral("077"), QStringLiteral("123456"), QStringLiteral("s@x.io")}, NetworkError::validation},
        // Six characters counted as the viewer sees them: five letters and one emoji.
        {{QStringLiteral("Sara"), QStringLiteral("077"), QStringLiteral("abcde") + QString::fromUtf8("\xF0\x9F\x98\x80"),
          QStringLiteral("s@x.io")},
         std::nullopt},
        {{QStringLiteral("Sara"), QStringLiteral("077"), QStringLiteral("abcd") + QString::fromUtf8("\xF0\x9F\x98\x80"),
          QStringLiteral("s@x.io")},
         NetworkError::password},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.model.check(), c.expected) << c.model.password.toStdString() << " / " << c.model.name.toStdString();
}

TEST(RegisterChecksTest, RepliesAreJudgedByCodeAndMessage)
{
    struct Case {
        Result<Register> outcome;
        std::optional<NetworkError> expected;
    };
    const Case cases[] = {
        {Result<Register>::success({QStringLiteral("done"), {}}), std::nullopt},
        {Result<Register>::success({QStringLiteral("error"), QStringLiteral("The email has already been taken.")}),
         NetworkError::emailAlreadyTaken},
        {Result<Register>::success({QStringLiteral("error"), QStringLiteral("Something else")}), NetworkError::faieldDecode},
        {Result<Register>::success({{}, {}}), NetworkError::faieldDecode},
        {Result<Register>::failure(NetworkError::phoneNumberError), NetworkError::phoneNumberError},
    };
    for (const Case &c : cases) {
        std::optional<std::optional<NetworkError>> got;
        RegisterViewModel::handleRegisterReply(c.outcome, [&](std::optional<NetworkError> e) { got = e; });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(RecoveryReplyTest, OnlyDoneIsASuccessWhateverTheMessageSays)
{
    struct Case {
        Result<ForgetPassword> outcome;
        std::optional<NetworkError> expected;
    };
    const Case cases[] = {
        {Result<ForgetPassword>::success({QStringLiteral("done"), {}}), std::nullopt},
        {Result<ForgetPassword>::success({QStringLiteral("error"), QStringLiteral("The phone must be 11 digits.")}),
         NetworkError::unknownError},
        {Result<ForgetPassword>::success({{}, QStringLiteral("done")}), NetworkError::unknownError},
        {Result<ForgetPassword>::failure(NetworkError::faieldDecode), NetworkError::faieldDecode},
    };
    for (const Case &c : cases) {
        std::optional<std::optional<NetworkError>> got;
        ForgetPasswordViewModel::handleRecoveryReply(c.outcome, [&](std::optional<NetworkError> e) { got = e; });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

} // namespace
} // namespace lumo
