/*
 * Checks that a Check reply decodes only when every present field has its expected JSON type, and
 * checks what Check derives from those fields. It then does the same for CheckApplicationUpdate,
 * where every field is required. Both decoding suites run a table of named DecodeCase rows through
 * TEST_P. PrintTo and the name generator give each row its name in test output.
 */
#include "core/check/Check.h"

#include <gtest/gtest.h>

using lumo::Check;
using lumo::CheckApplicationUpdate;

namespace {

struct DecodeCase {
    const char *name;
    const char *json;
    bool ok;
};

// gtest calls this to print a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckDecoding : public ::testing::TestWithParam<DecodeCase> {};
class UpdateDecoding : public ::testing::TestWithParam<DecodeCase> {};

} // namespace

TEST_P(CheckDecoding, WrongTypeFailsWholeReply)
{
    // A single mistyped field, however deep, makes decode return no value for the whole Check. A
    // null value or an unknown key does not.
    EXPECT_EQ(lumo::json::decode<Check>(QByteArray(GetParam().json)).has_value(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CheckDecoding,
    ::testing::Values(DecodeCase{"emptyObject", "{}", true},
                      DecodeCase{"hasWatchNull", R"({"kesh":{"data":{"has_watch":null}}})", true},
                      DecodeCase{"extraKeys", R"({"kesh":{"data":{"x":1}},"other":[]})", true},
                      DecodeCase{"hasWatchNumber", R"({"kesh":{"data":{"has_watch":1}}})", false},
                      DecodeCase{"hasWatchText", R"({"kesh":{"data":{"has_watch":"true"}}})", false},
                      DecodeCase{"urlNumber", R"({"kesh":{"data":{"url":5}}})", false},
                      DecodeCase{"passedText", R"({"passed":"1.0"})", false},
                      DecodeCase{"passedNumbers", R"({"passed":[1.0]})", false},
                      DecodeCase{"tvWrongType", R"({"tv":{"data":{"httpPort":80}}})", false},
                      DecodeCase{"topLevelArray", "[{}]", false}),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(Check, DerivedHostBetaAndTv)
{
    const auto empty = lumo::json::decode<Check>("{}");
    ASSERT_TRUE(empty);
    // The address is built as proto, then url, then "/", so with no host data it is only the
    // slash.
    EXPECT_EQ(empty->apiAddress(), QStringLiteral("/"));
    // isBeta is true for any version not listed in passed. That includes every version when passed
    // is absent, and a nullopt version. An exact match such as 1.0 is not beta, while 1.0.0 is.
    EXPECT_TRUE(empty->isBeta(QStringLiteral("1.0")));
    EXPECT_FALSE(empty->showsTV(false));

    const auto full = lumo::json::decode<Check>(
        R"({"kesh":{"data":{"proto":"http://","url":"10.0.0.1:8080","has_watch":true}},"passed":["1.0"]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->apiAddress(), QStringLiteral("http://10.0.0.1:8080/"));
    EXPECT_FALSE(full->isBeta(QStringLiteral("1.0")));
    EXPECT_TRUE(full->isBeta(QStringLiteral("1.0.0")));
    EXPECT_TRUE(full->isBeta(std::nullopt));
    // showsTV follows has_watch only while its argument is false; with true it returns false even
    // here.
    EXPECT_TRUE(full->showsTV(false));
    EXPECT_FALSE(full->showsTV(true));
}

TEST_P(UpdateDecoding, EveryFieldRequired)
{
    EXPECT_EQ(lumo::json::decode<CheckApplicationUpdate>(QByteArray(GetParam().json)).has_value(), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateDecoding,
    ::testing::Values(
        DecodeCase{"complete", R"({"code":"found","message":"m","version":"2","url":"u","force":2,"x":1})", true},
        DecodeCase{"forceAsText", R"({"code":"found","message":"m","version":"2","url":"u","force":"1"})", false},
        DecodeCase{"missingUrl", R"({"code":"found","message":"m","version":"2","force":0})", false},
        DecodeCase{"nullMessage", R"({"code":"found","message":null,"version":"2","url":"u","force":0})", false},
        DecodeCase{"emptyObject", "{}", false}),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(CheckApplicationUpdate, OnlyExactFoundMeansAnUpdate)
{
    const auto found = lumo::json::decode<CheckApplicationUpdate>(
        R"({"code":"found","message":"m","version":"2","url":"u","force":2})");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isFound());
    // force is read as a plain integer, so 2 is kept as 2 rather than turned into a flag.
    EXPECT_EQ(found->force, 2);
    const auto capital = lumo::json::decode<CheckApplicationUpdate>(
        R"({"code":"Found","message":"m","version":"2","url":"u","force":0})");
    ASSERT_TRUE(capital);
    // isFound compares the code exactly, so a capitalised code does not count as an update.
    EXPECT_FALSE(capital->isFound());
}
