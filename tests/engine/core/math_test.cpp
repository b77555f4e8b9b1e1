#include "engine/core/math.hpp"

#include <gmock/gmock.h>

#include "engine/core/color.hpp"

namespace jigsaw {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(1.5f), 2);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(FloorToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
    float position = 10;
    float velocity = -500;
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, 0, velocity, 0.1f, 1 / 60.f);
        ASSERT_GE(position, 0);
    }
    EXPECT_NEAR(position, 0, 1e-3);
}

TEST(Matrix2D, ComposesChildFirstAndInverts) {
    const Matrix2D world = Matrix2D::Trs({10, 0}, 90, {2, 3}) * Matrix2D::Translation({1, 1});
    EXPECT_EQ(world.TransformPoint({1, 0}), (Vector2{7, 4}));
    EXPECT_TRUE(Approximately(world.Inverse().TransformPoint({7, 4}), {1, 0}));
    EXPECT_EQ(world.TransformBounds({0, 0, 1, 1}), (Rect{4, 2, 3, 2}));
    EXPECT_EQ(Matrix2D::Scaling({0, 1}).Inverse().TransformPoint({5, 5}), Vector2::Zero);
}

TEST(Color, ReadsEveryHexFormAndNothingElse) {
    EXPECT_EQ(ToHex(*TryParseHexColor("#f80")), "#FF8800FF");
    EXPECT_EQ(ToHex(*TryParseHexColor("#f808")), "#FF880088");
    EXPECT_EQ(ToHex(*TryParseHexColor("12ab34")), "#12AB34FF");
    EXPECT_EQ(ToHex(*TryParseHexColor("#12AB3456")), "#12AB3456");
    for (const char* text : {"", "#", "#12345", "#12345g", "#-12345"})
        EXPECT_FALSE(TryParseHexColor(text)) << text;
}

}  // namespace
}  // namespace jigsaw
