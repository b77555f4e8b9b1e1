/*
 * Checks the numeric helpers used for layout and motion: rounding, damped movement, flat
 * transforms, turns in space, blending of directions and hex colours. Expected values are small
 * enough to work out by hand. Comparisons are exact where the arithmetic allows it and use a
 * tolerance where angles or many steps are involved.
 */
#include "engine/core/math.hpp"

#include <gmock/gmock.h>

#include "engine/core/color.hpp"

namespace jigsaw {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(1.5f), 2);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    // 0.125 is exact in binary, so this is a true half: 12.5 hundredths goes to the even 12.
    EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
    // Casting an infinity or a NaN to int is undefined in C++, so the helpers give fixed answers:
    // the nearest limit and 0.
    EXPECT_EQ(FloorToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
    float position = 10;
    float velocity = -500;
    for (int frame = 0; frame < 120; ++frame) {
        // The velocity is passed by reference and carried from frame to frame. It starts at -500,
        // enough to cover over 8 of the 10 units in one frame, which tempts a careless step to
        // pass the target.
        position = SmoothDamp(position, 0, velocity, 0.1f, 1 / 60.f);
        ASSERT_GE(position, 0);
    }
    EXPECT_NEAR(position, 0, 1e-3);
}

TEST(Matrix2D, ComposesChildFirstAndInverts) {
    const Matrix2D world = Matrix2D::Trs({10, 0}, 90, {2, 3}) * Matrix2D::Translation({1, 1});
    // The right-hand matrix acts first: (1, 0) moves to (2, 1), is scaled to (4, 3), turned to
    // (-3, 4) and moved to (7, 4).
    EXPECT_EQ(world.TransformPoint({1, 0}), (Vector2{7, 4}));
    EXPECT_TRUE(Approximately(world.Inverse().TransformPoint({7, 4}), {1, 0}));
    EXPECT_EQ(world.TransformBounds({0, 0, 1, 1}), (Rect{4, 2, 3, 2}));
    // A flattened matrix has no true inverse, so every point is sent to zero instead of becoming
    // infinite or NaN.
    EXPECT_EQ(Matrix2D::Scaling({0, 1}).Inverse().TransformPoint({5, 5}), Vector2::Zero);
}

// Compares the turned axes and not the angles, because different sets of angles can describe the
// same turn.
bool SameTurn(const Rotation3D& a, const Rotation3D& b) {
    const auto near = [](Vector3 u, Vector3 v) { return (u - v).Magnitude() < 1e-4f; };
    return near(a.xAxis, b.xAxis) && near(a.yAxis, b.yAxis) && near(a.zAxis, b.zAxis);
}

TEST(Rotation3D, EulerAnglesReadBackAsTheSameTurnAndComposeZThenXThenY) {
    // At 90 and -90 degrees about x, the y and z turns work about the same line, so the angles
    // read back may differ from those given although the turn is the same.
    for (const Vector3 degrees : {Vector3{0, 0, -30}, Vector3{60, 0, 0}, Vector3{20, -45, 170},
                                  Vector3{-120, 30, 10}, Vector3{90, 0, 30}, Vector3{-90, 40, 0}}) {
        const Rotation3D turn = Rotation3D::FromEuler(degrees);
        const Vector3 read = turn.ToEuler();
        EXPECT_TRUE(SameTurn(Rotation3D::FromEuler(read), turn))
            << degrees.x << " " << degrees.y << " " << degrees.z;
        for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(read[axis] >= 0 && read[axis] < 360);
    }
    EXPECT_NEAR(Rotation3D::FromEuler({0, 0, -30}).ToEuler().z, 330, 1e-3);

    // The rightmost turn acts first, so this applies z, then x, then y.
    const Rotation3D composed = Rotation3D::FromEuler({0, 90, 0}) * Rotation3D::FromEuler({90, 0, 0}) *
                                Rotation3D::FromEuler({0, 0, 90});
    EXPECT_TRUE(SameTurn(Rotation3D::FromEuler({90, 90, 90}), composed));
    EXPECT_TRUE(SameTurn(composed.Inverse() * composed, Rotation3D{}));

    // Seen from the front, a square tipped by 60 degrees about x is half as tall.
    const Matrix2D tipped = Matrix2D::Trs({}, Vector3{60, 0, 0}, Vector2::One);
    EXPECT_TRUE(Approximately(tipped.TransformPoint({10, 10}), {10, 5}));
}

TEST(Vector3, SlerpSweepsTheAngleAndBlendsTheLengths) {
    const Vector3 quarter = SlerpUnclamped({90, 0, 0}, {0, 0, 90}, 0.5f);
    // Halfway along a quarter turn is 45 degrees, and 90 * cos 45° is 63.64. A straight blend
    // would give only 45.
    EXPECT_NEAR(quarter.x, 63.6396f, 1e-3);
    EXPECT_NEAR(quarter.z, 63.6396f, 1e-3);
    EXPECT_EQ(quarter.y, 0);

    const Vector3 longer = SlerpUnclamped({0, 10, 0}, {0, 0, 30}, 0.5f);
    EXPECT_NEAR(longer.Magnitude(), 20, 1e-4);
    EXPECT_NEAR(longer.y, longer.z, 1e-4);

    // From no turn, the direction is the other's: a spin about the screen's axis stays one.
    EXPECT_EQ(SlerpUnclamped({}, {0, 0, -360}, 0.25f), (Vector3{0, 0, -90}));
    // A factor above 1 goes on past the end: 40 + 1.5 * (20 - 40) = 10.
    EXPECT_EQ(SlerpUnclamped({0, 0, 40}, {0, 0, 20}, 1.5f), (Vector3{0, 0, 10}));

    const Vector3 across = SlerpUnclamped({0, 0, -30}, {0, 0, 30}, 0.5f);
    // Opposite directions leave the path of the sweep open. It must still pass through some
    // perpendicular at full length, where a straight blend would shrink to zero.
    EXPECT_NEAR(across.Magnitude(), 30, 1e-4);
    EXPECT_NEAR(across.z, 0, 1e-4);
}

TEST(Color, ReadsEveryHexFormAndNothingElse) {
    EXPECT_EQ(ToHex(*TryParseHexColor("#f80")), "#FF8800FF");
    // Short forms double each digit, and a fourth digit is the alpha, so 8 becomes 88.
    EXPECT_EQ(ToHex(*TryParseHexColor("#f808")), "#FF880088");
    EXPECT_EQ(ToHex(*TryParseHexColor("12ab34")), "#12AB34FF");
    EXPECT_EQ(ToHex(*TryParseHexColor("#12AB3456")), "#12AB3456");
    // The last text has a valid length, but its sign would slip through a general number parser.
    for (const char* text : {"", "#", "#12345", "#12345g", "#-12345"})
        EXPECT_FALSE(TryParseHexColor(text)) << text;
}

}  // namespace
}  // namespace jigsaw
