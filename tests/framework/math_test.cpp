/*
 * Pins the order in which matrix factors apply, the truncating and clamping colour arithmetic, and
 * the range of wrapped angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/math/math_helper.hpp"
#include "framework/math/matrix.hpp"
#include "support/framework/pixels.hpp"

namespace framework {
namespace {

TEST(Matrix, AppliesItsRightFactorFirstAndTurnsXTowardsY) {
    // The point (1, 1) is scaled to (2, 3), turned a quarter to (-3, 2), then moved to (7, 22).
    // CreateTransform must compose its parts in the same order.
    const Matrix product = Matrix::CreateTranslation(10, 20) * Matrix::CreateRotationZ(MathHelper::kPiOver2) *
                           Matrix::CreateScale(2, 3);
    for (const Matrix& matrix : {product, Matrix::CreateTransform({10, 20}, MathHelper::kPiOver2, {2, 3})}) {
        EXPECT_LT(Vector2::Distance(matrix.Transform({1, 1}), {7, 22}), 1e-5f);
        EXPECT_LT(Vector2::Distance(matrix.Inverted().Transform({7, 22}), {1, 1}), 1e-5f);
    }
}

TEST(Color, ArithmeticTruncatesAndClamps) {
    // 255 * 0.5 is 127.5, cut to 127, and alpha is scaled like the other channels.
    EXPECT_EQ(Color::White * 0.5f, Color(127, 127, 127, 127));
    EXPECT_EQ(Color(200, 10, 0) * 2, Color(255, 20, 0));
    EXPECT_EQ(Color::White * -1, Color::Transparent);
    EXPECT_EQ(Color::White * NAN, Color::Transparent);
    EXPECT_EQ(Color::Lerp(Color::Red, Color::Blue, 7), Color::Blue);
    EXPECT_EQ(Color(1, 2, 3, 200).GetPacked(), 0xc8030201U);
}

TEST(MathHelper, WrapsAnglesIntoOneTurn) {
    using namespace MathHelper;
    EXPECT_NEAR(WrapAngle(3 * kPiOver2), -kPiOver2, 1e-5f);
    EXPECT_NEAR(WrapAngle(1 - 5 * kTwoPi), 1, 1e-5f);
    // The range is open at -pi and closed at pi, so a half turn has one representation.
    EXPECT_EQ(WrapAngle(-kPi), kPi);
}

}  // namespace
}  // namespace framework
