/*
 * Tests timeAgoDisplay, which turns the time between a moment and now into English relative text.
 * A parameter table lists ages in seconds for each row: the first value of a row, its last second,
 * and the first plural count after it. Rows step by 60 s, 3600 s, 86400 s, 7 days, 30 days and 365
 * days. A separate test shows that partial seconds are dropped, not rounded.
 */
#include "shell/helpers/TimeAgo.h"

#include <gtest/gtest.h>

namespace {

struct AgeCase {
    qint64 seconds;
    const char *text;
};

// Makes gtest print a failing case as its age in seconds.
void PrintTo(const AgeCase &c, std::ostream *os) { *os << c.seconds << " s"; }

class RelativeAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(RelativeAge, TextAtEachBoundary)
{
    const AgeCase &c = GetParam();
    const QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
    // A fixed now keeps each case independent of the clock.
    EXPECT_EQ(lumo::timeAgoDisplay(now.addSecs(-c.seconds), now), QString::fromLatin1(c.text));
}

// Each singular text, the last second before the next row, and the first count after it.
INSTANTIATE_TEST_SUITE_P(Boundaries, RelativeAge,
    ::testing::Values(
        AgeCase{-3600, "just now"}, AgeCase{0, "just now"}, AgeCase{4, "just now"},
        AgeCase{5, "5 seconds ago"}, AgeCase{59, "59 seconds ago"},
        AgeCase{60, "a minute ago"}, AgeCase{119, "a minute ago"},
        AgeCase{120, "2 minutes ago"}, AgeCase{3599, "59 minutes ago"},
        AgeCase{3600, "an hour ago"}, AgeCase{7199, "an hour ago"},
        AgeCase{7200, "2 hours ago"}, AgeCase{86399, "23 hours ago"},
        AgeCase{86400, "yesterday"}, AgeCase{172799, "yesterday"},
        AgeCase{172800, "2 days ago"}, AgeCase{604799, "6 days ago"},
        AgeCase{604800, "last week"}, AgeCase{1209599, "last week"},
        AgeCase{1209600, "2 weeks ago"}, AgeCase{2591999, "4 weeks ago"},
        AgeCase{2592000, "last month"}, AgeCase{5183999, "last month"},
        AgeCase{5184000, "2 months ago"}, AgeCase{31535999, "12 months ago"},
        AgeCase{31536000, "last year"}, AgeCase{63071999, "last year"},
        AgeCase{63072000, "2 years ago"}, AgeCase{315360000, "10 years ago"}),
    [](const auto &info) {
        const qint64 s = info.param.seconds;
        // Test names may hold only letters, digits and underscores, so the single negative age
        // gets a word and the others an S prefix.
        return s < 0 ? std::string("InFuture") : "S" + std::to_string(s);
    });

TEST(RelativeAgeTruncation, PartialSecondsAreDropped)
{
    const QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
    // 4.999 s counts as 4 s, still "just now"; at 119.999 s it is 119 s, still one minute.
    EXPECT_EQ(lumo::timeAgoDisplay(now.addMSecs(-4999), now), QStringLiteral("just now"));
    EXPECT_EQ(lumo::timeAgoDisplay(now.addMSecs(-5000), now), QStringLiteral("5 seconds ago"));
    EXPECT_EQ(lumo::timeAgoDisplay(now.addMSecs(-119999), now), QStringLiteral("a minute ago"));
}

} // namespace
