/*
 * Takes its frame from measured text, not from a fixed height, so the expected sizes do not hang
 * on the metrics of one font.
 */
#include "publisher/offers/support/label_truncation.hpp"

#include <gtest/gtest.h>

namespace offers {
namespace {

constexpr std::string_view kText = "Please tell us how old you are before you go on";

TEST(LabelTruncation, AutoShrinkEndsOnePointBelowTheFirstSizeThatFits) {
    const float width = 300;
    const Vector2 frame(width, MeasureText(kText, {.size = 17}, width).y);
    ASSERT_TRUE(IsTruncated(kText, {.size = 18}, frame));
    ASSERT_FALSE(IsTruncated(kText, {.size = 17}, frame));

    // From 20 the search meets 17 as the first fit and ends at 16; starting at 17 it fits at once
    // and stays.
    EXPECT_EQ(AutoShrink(kText, {.size = 20}, frame).size, 16);
    EXPECT_EQ(AutoShrink(kText, {.size = 17}, frame).size, 17);
    // What never fits stops below the smallest size tried.
    EXPECT_EQ(AutoShrink(kText, {.size = 20}, {width, 1}).size, 3);
    EXPECT_FALSE(IsTruncated("", {.size = 20}, {0, 0}));
}

}  // namespace
}  // namespace offers
