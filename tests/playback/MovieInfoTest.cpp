// The media-information reply: what decodes, what fails the whole reply.
#include "playback/model/MovieInfo.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

std::optional<MovieInfo> decode(const char *json)
{
    return json::decode<MovieInfo>(QByteArray(json));
}

TEST(MovieInfoTest, AFullReplyDecodesEveryField)
{
    const auto info = decode(R"({"code":"done","type":"movie","extra":{"x":1},
        "data":[{"url":"http://h/a-240.mp4","srt":"http://h/a.srt","webvtt":"http://h/a.vtt","type":"240p","q":1},
                {"url":"http://h/a-480.mp4","type":"480p"}],
        "skipList":{"begin":[60,600],"ends":[90,660]},"skipIntro":{"from":5,"to":80.5},
        "has_skip_count":1,"skip_intro_count":2})");
    ASSERT_TRUE(info);
    ASSERT_EQ(info->qualities().size(), 2u);
    EXPECT_EQ(info->qualities()[0].srt, QStringLiteral("http://h/a.srt"));
    EXPECT_FALSE(info->qualities()[1].srt) << "a quality with only url and type has no subtitles";
    EXPECT_FALSE(info->qualities()[1].webvtt);
    EXPECT_EQ(info->skipList->begin, (std::vector<qint64>{60, 600}));
    EXPECT_EQ(info->skipList->ends, (std::vector<qint64>{90, 660}));
    EXPECT_DOUBLE_EQ(*info->skipIntro->from, 5.0);
    EXPECT_DOUBLE_EQ(*info->skipIntro->to, 80.5);
    EXPECT_EQ(info->has_skip_count, 1);
    EXPECT_EQ(info->skip_intro_count, 2);
}

TEST(MovieInfoTest, MissingPartsAreAbsentNotFailures)
{
    for (const char *json : {"{}", R"({"data":[],"skipIntro":null,"has_skip_count":null})"}) {
        SCOPED_TRACE(json);
        const auto info = decode(json);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->qualities().empty());
        EXPECT_FALSE(info->skipIntro);
        EXPECT_FALSE(info->skipList);
        EXPECT_EQ(info->has_skip_count.value_or(0), 0);
    }
}

TEST(MovieInfoTest, AWrongTypeAnywhereFailsTheWholeReply)
{
    for (const char *json : {R"({"has_skip_count":"1"})", R"({"skipList":{"begin":[60,null]}})",
                             R"({"skipList":{"ends":[1.5]}})", R"({"data":{"url":"x"}})", R"({"data":[{"url":5}]})",
                             R"({"skipIntro":{"from":"5"}})", "[]", "null"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(decode(json));
    }
}

} // namespace
