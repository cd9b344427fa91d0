// Which saved positions count as a title watched to its end, so that it starts again from 0.
#include "playback/player/FinishedTitle.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumo {
namespace {

TEST(FinishedTitleTest, PastNinetyFivePercentOrWithinTheLastTenSecondsCountsAsFinished)
{
    constexpr double twoHours = 2 * 60 * 60;
    const struct {
        const char *name;
        double length, position;
        bool finished;
    } cases[] = {
        // A clip shorter than ten seconds lies within its last ten seconds wherever it was left.
        {"6 s clip, just started", 6, 0.5, true},
        {"6 s clip, in the middle", 6, 3.0, true},
        {"6 s clip, at its end", 6, 6.0, true},
        {"6 s clip, never started", 6, 0.0, false},
        // A 100 s clip: the last ten seconds reach further back than 95 %.
        {"100 s clip, half way", 100, 50, false},
        {"100 s clip, 10.5 s before the end", 100, 89.5, false},
        {"100 s clip, 10 s before the end", 100, 90, true},
        {"100 s clip, 8 s before the end", 100, 92, true},
        {"100 s clip, at 96 %", 100, 96, true},
        // A two-hour film: 95 % lies six minutes before the end, in the credits.
        {"2 h film, 90 %", twoHours, twoHours * 0.90, false},
        {"2 h film, just short of 95 %", twoHours, twoHours * 0.95 - 1, false},
        {"2 h film, at 95 %", twoHours, twoHours * 0.95, true},
        {"2 h film, at 97 %", twoHours, twoHours * 0.97, true},
        {"2 h film, 5 s before the end", twoHours, twoHours - 5, true},
        {"2 h film, past its end", twoHours, twoHours + 3, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isWatchedToTheEnd(c.position, c.length), c.finished) << c.name;
}

TEST(FinishedTitleTest, AnUnknownLengthOrPositionRestartsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(isWatchedToTheEnd(50, 0));
    EXPECT_FALSE(isWatchedToTheEnd(50, -1));
    EXPECT_FALSE(isWatchedToTheEnd(50, nan));
    EXPECT_FALSE(isWatchedToTheEnd(50, inf));
    EXPECT_FALSE(isWatchedToTheEnd(nan, 100));
    EXPECT_FALSE(isWatchedToTheEnd(-5, 100));
}

} // namespace
} // namespace lumo
