/*
 * Checks date and time arithmetic at its edges, namely leap days, clamping and rounding, and then
 * the replaceable calendar and the random generator. Time spans and dates clamp to their range
 * instead of overflowing, and a ManualCalendar replaces the current time only for as long as its
 * scope lasts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/calendar.hpp"
#include "base/random_source.hpp"

namespace base {
namespace {

TEST(DateTime, CountsTicksFromYearOneAndKnowsLeapDays) {
    EXPECT_EQ(DateTime(1970, 1, 1).GetTicks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");

    const DateTime leapDay = DateTime(2024, 2, 28, 23, 30) + TimeSpan::FromHours(1);
    EXPECT_EQ(leapDay.ToString(), "2024-02-29 00:30:00");
    EXPECT_EQ(leapDay.GetDayOfWeek(), DayOfWeek::Thursday);
    // 2100 is divisible by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
}

TEST(DateTime, StaysInRangeWhateverItIsGiven) {
    const DateTime last = DateTime::FromTicks(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((last + TimeSpan::FromSeconds(3.4e38)).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime() - TimeSpan::Max(), DateTime());
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
}

TEST(TimeSpan, RoundsToTheNearestTickAndHalvesAwayFromZero) {
    // A tick is 100 nanoseconds, so 0.00025 ms is 2.5 ticks and rounds to 3.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00025).GetTicks(), 3);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00025).GetTicks(), -3);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00024).GetTicks(), 2);
    // 0.49999999999999994 ticks, the largest double below a half.
    EXPECT_EQ(TimeSpan::FromMilliseconds(4.9999999999999996e-05).GetTicks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-4.9999999999999996e-05).GetTicks(), 0);
    // An odd number of ticks that a double still holds exactly, above 2^52.
    const auto odd = (std::int64_t{1} << 52) + 1;
    // Doubles of this size are a whole tick apart, so adding a half before truncating would land
    // on the even neighbour.
    EXPECT_EQ(TimeSpan::FromMilliseconds(static_cast<double>(odd) / 10'000).GetTicks() % 2, 1);
}

TEST(Calendar, FollowsAManualCalendarOnlyWhileItLives) {
    {
        ManualCalendar calendar(DateTime(2001, 12, 31, 23, 59));
        calendar.Advance(TimeSpan::FromMinutes(2));
        EXPECT_EQ(Calendar::Today(), DateTime(2002, 1, 1));
    }
    EXPECT_GT(Calendar::Now().GetYear(), 2020);
}

TEST(RandomSource, GivesTheReferenceSequenceAndStaysInsideItsRange) {
    RandomSource random(1234567);
    EXPECT_EQ(random.NextBits(), 6457827717110365317u);

    int seen[3] = {};
    // The upper bound is excluded, so draws run from -1 to 1 and index 0 to 2. About 100 hits are
    // expected for each, and the fixed seed makes the counts repeatable.
    for (int draw = 0; draw < 300; ++draw) ++seen[random.Next(-1, 2) + 1];
    for (const int count : seen) EXPECT_GT(count, 60);
    EXPECT_EQ(random.Next(0), 0);
}

}  // namespace
}  // namespace base
