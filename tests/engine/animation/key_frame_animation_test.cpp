/*
 * Checks the arithmetic beneath animations: parsing key time offsets, easing curves, integer and
 * discrete interpolation, and how an animation turns an elapsed time into a value. An animation
 * drops unusable key frames when it is made, then GetValue folds the time into one pass by the
 * repeat mode and interpolates between neighbouring frames. The second argument of GetValue stands
 * in as the value before the first frame. Nothing here needs a running engine.
 */
#include "engine/animation/key_frame_animation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr TimeSpan Ms(double milliseconds) {
    return TimeSpan::FromMilliseconds(milliseconds);
}

EasedFloatKeyFrame At(int percent, float value) {
    return {value, TimeOffset::FromPercent(percent)};
}

TEST(TimeOffset, ReadsPercentagesAndTimeSpans) {
    EXPECT_EQ(TimeOffset::Parse("50%").percent, 50);
    EXPECT_EQ(TimeOffset::Parse("250%").percent, 100);
    EXPECT_EQ(TimeOffset::Parse("-5%").percent, 0);
    EXPECT_EQ(TimeOffset::Parse("00:00:01.5").Resolve(Ms(10)), Ms(1500));
    // A bare number is read as a time span, where it counts days.
    EXPECT_EQ(TimeOffset::Parse("5").time, TimeSpan::FromDays(5));
    // 33 percent of 10 ms is 3.3 ms, which comes out as whole milliseconds.
    EXPECT_EQ(TimeOffset::FromPercent(33).Resolve(Ms(10)), Ms(3));
    // Percentages must be whole numbers, so "1.5%" is refused.
    for (const char* text : {"", "%", "1.5%", "soon"}) {
        EXPECT_THROW(TimeOffset::Parse(text), std::invalid_argument) << text;
    }
}

TEST(Easing, FollowsItsCurveAndStaysInRange) {
    // The curves are quadratic: EaseIn at 0.5 covers 0.25 of the way, and EaseInOut at 0.25 covers
    // 2 * 0.0625, or 0.125. A t outside 0 to 1 still gives a value between the two ends.
    const struct {
        EasingKind kind;
        float from, to, t, expected;
    } cases[] = {
        {EasingKind::Linear, 0, 10, 0.25f, 2.5f},     {EasingKind::EaseIn, 0, 10, 0.5f, 2.5f},
        {EasingKind::EaseIn, 10, 0, 0.5f, 7.5f},      {EasingKind::EaseIn, 0, 10, -2, 10},
        {EasingKind::EaseOut, 0, 10, 0.5f, 7.5f},     {EasingKind::EaseOut, 0, 10, 3, 10},
        {EasingKind::EaseInOut, 0, 10, 0.25f, 1.25f}, {EasingKind::EaseInOut, 0, 10, 0.75f, 8.75f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Ease(c.kind, c.from, c.to, c.t), c.expected)
            << static_cast<int>(c.kind) << " at " << c.t;
        // A vector eases each of its coordinates on its own, the same way.
        const Vector2 eased = Ease(c.kind, Vector2{c.from, c.to}, Vector2{c.to, c.from}, c.t);
        EXPECT_FLOAT_EQ(eased.x, c.expected) << static_cast<int>(c.kind) << " at " << c.t;
        EXPECT_FLOAT_EQ(eased.y, Ease(c.kind, c.to, c.from, c.t)) << static_cast<int>(c.kind);
    }
}

TEST(KeyFrames, IntegersRoundHalvesToEvenAndDiscreteFramesWaitForTheEnd) {
    const LinearIntKeyFrame linear(0, {});
    // 1.5 goes up to 2 but 2.5 goes down to 2, as halves go to the even neighbour; 7.5 below
    // becomes 8.
    EXPECT_EQ(linear.Interpolate(0, 3, 0.5f), 2);
    EXPECT_EQ(linear.Interpolate(0, 5, 0.5f), 2);
    EXPECT_EQ(linear.Interpolate(10, 0, 0.25f), 8);

    const DiscreteIntKeyFrame discrete(0, {});
    EXPECT_EQ(discrete.Interpolate(1, 2, 0.999f), 1);
    // NaN does not count as having reached the end, so the starting value holds.
    EXPECT_EQ(discrete.Interpolate(1, 2, std::nanf("")), 1);
    EXPECT_EQ(discrete.Interpolate(1, 2, 1), 2);
}

TEST(KeyFrameAnimation, RepeatsWithEachMultipleOfTheDurationEndingAPass) {
    // At 2000 ms a loop shows 10, the end of its second pass, not 0, the start of a third. A
    // negative time gives the starting value -7. The last row would lose its 500 ms in float
    // arithmetic, where numbers near 1e12 are 65,536 apart.
    const struct {
        RepeatMode mode;
        double milliseconds;
        float expected;
    } cases[] = {
        {RepeatMode::Once, -1, -7},         {RepeatMode::Once, 500, 5},
        {RepeatMode::Once, 1200, 10},       {RepeatMode::Loop, 2250, 2.5f},
        {RepeatMode::Loop, 2000, 10},       {RepeatMode::PingPong, 1000, 10},
        {RepeatMode::PingPong, 1250, 7.5f}, {RepeatMode::PingPong, 2000, 0},
        {RepeatMode::PingPong, 2250, 2.5f}, {RepeatMode::Loop, 1e12 + 500, 5},
    };
    for (const auto& c : cases) {
        const auto animation = MakeAnimation(Ms(1000), c.mode, At(0, 0), At(100, 10));
        EXPECT_FLOAT_EQ(animation->GetValue(Ms(c.milliseconds), -7), c.expected) << c.milliseconds;
    }
}

TEST(KeyFrameAnimation, DropsStrayFramesAndBridgesTheGap) {
    const auto animation = MakeAnimation(
        Ms(1000), RepeatMode::Once, EasedFloatKeyFrame(99, TimeOffset::FromMilliseconds(-1)), At(80, 8),
        At(50, 99), At(100, 10), EasedFloatKeyFrame(99, TimeOffset::FromMilliseconds(1001)));
    // Frames before the start or past the duration go, and so does the one at 50 percent, which
    // steps back behind 80. What remains climbs from 4 to 8 over 800 ms, giving 6 at 400, and then
    // to 10.
    EXPECT_EQ(animation->GetKeyFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->GetValue(Ms(400), 4), 6);
    EXPECT_FLOAT_EQ(animation->GetValue(Ms(900), 4), 9);
}

TEST(KeyFrameAnimation, CopesWithOddDurations) {
    // 50.3 ms is half of the duration, so rounding of key times to whole milliseconds must not
    // show.
    EXPECT_FLOAT_EQ(MakeAnimation(Ms(100.6), RepeatMode::Once, At(100, 1))->GetValue(Ms(50.3), 0), 0.5f);
    // With no duration there is nothing to divide by, and the final frame's value is the answer.
    EXPECT_FLOAT_EQ(MakeAnimation(Ms(0), RepeatMode::Loop, At(100, 1))->GetValue(Ms(5), 0), 1);
}

}  // namespace
}  // namespace engine
