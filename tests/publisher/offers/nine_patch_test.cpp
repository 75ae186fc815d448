/*
 * Checks the borders that each way of making a nine-patch yields, then stretches one on a canvas
 * and samples its corners, edges and middle.
 */
#include "publisher/offers/support/nine_patch.hpp"

#include <gtest/gtest.h>

#include "host/views/canvas.hpp"
#include "support/framework/pixels.hpp"

namespace offers {
namespace {

using support::IsNear;

TEST(NinePatch, EachFormGivesItsBorderAndNoPictureGivesNone) {
    const Image picture(8, 8, Color::White);
    // One number sets all four sides. Two give the sides and then top and bottom, so 31, 4 means
    // 31 left and right. Four run top, left, bottom, right. A border of 64 is kept as given
    // although the picture is only 8 wide.
    const struct {
        std::optional<NinePatchImage> patch;
        Insets caps;
    } cases[] = {
        {NinePatchImageFromImage(picture, 64), {64, 64, 64, 64}},
        {NinePatchImageFromImage(picture, 31, 4), {.top = 4, .left = 31, .bottom = 4, .right = 31}},
        {NinePatchImageFromImage(picture, 1, 2, 3, 4), {.top = 1, .left = 2, .bottom = 3, .right = 4}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.patch);
        EXPECT_EQ(c.patch->caps, c.caps);
        EXPECT_EQ(c.patch->image.pixels, picture.pixels);
    }
    EXPECT_FALSE(NinePatchImageFromImage(std::nullopt, 64));
    EXPECT_FALSE(NinePatchImageFromImage(std::nullopt, 31, 4));
    EXPECT_FALSE(NinePatchImageFromImage(std::nullopt, 1, 2, 3, 4));
}

TEST(NinePatch, EverySideKeepsItsOwnBorderWhenStretched) {
    // Red marks the two left columns, blue the right one; green is full in the top row and half in the
    // three bottom rows.
    Image picture(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int green = y < 1 ? 255 : y >= 5 ? 128 : 0;
            picture.At(x, y) = Color(x < 2 ? 255 : 0, green, x >= 7 ? 255 : 0);
        }
    }
    // The borders match the coloured marks, so each mark should keep its thickness.
    const auto patch = NinePatchImageFromImage(picture, 1, 2, 3, 1);
    ASSERT_TRUE(patch);
    // On this canvas the middle part covers columns 2 to 38 and rows 1 to 26.
    Canvas canvas({40, 30}, 1);
    canvas.DrawStretchedImage(patch->image, {0, 0, 40, 30}, patch->caps);
    const Image drawn = canvas.ToImage();

    // Plain stretching would make each column five wide and spread red to column 9, so the black
    // probe at 8, 15 would fail. Likewise the lower green would begin near row 19 and reach the
    // probe at 20, 20.
    const struct {
        int x, y;
        Color color;
    } probes[] = {
        {0, 0, Color(255, 255, 0)},  {1, 0, Color(255, 255, 0)},   {20, 0, Color(0, 255, 0)},
        {39, 0, Color(0, 255, 255)}, {0, 15, Color(255, 0, 0)},    {1, 15, Color(255, 0, 0)},
        {8, 15, Color(0, 0, 0)},     {20, 15, Color(0, 0, 0)},     {33, 15, Color(0, 0, 0)},
        {39, 15, Color(0, 0, 255)},  {20, 27, Color(0, 128, 0)},   {20, 29, Color(0, 128, 0)},
        {0, 29, Color(255, 128, 0)}, {39, 29, Color(0, 128, 255)}, {20, 20, Color(0, 0, 0)},
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(IsNear(drawn.At(probe.x, probe.y), probe.color)) << probe.x << ", " << probe.y;
}

}  // namespace
}  // namespace offers
