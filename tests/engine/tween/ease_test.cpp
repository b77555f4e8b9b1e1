/*
 * Checks the easing curves through Evaluate alone, in two ways. A table pins chosen curves to
 * known values, and a sweep over the enumerators by number checks the ends and the smoothness
 * between them.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

TEST(Ease, CurvesFollowTheStandardEquations) {
    using enum Ease;
    const struct {
        Ease ease;
        float progress;
        float expected;
    } cases[] = {
        {Linear, 0.3f, 0.3f},           {InQuad, 0.5f, 0.25f},
        {OutCubic, 0.5f, 0.875f},       {InOutQuart, 0.25f, 0.03125f},
        {InOutQuint, 0.75f, 0.984375f}, {InOutSine, 0.25f, 0.146447f},
        {OutExpo, 0.1f, 0.5f},          {InCirc, 0.6f, 0.2f},
        {OutElastic, 0.15f, 1.353553f}, {InOutElastic, 0.3875f, -0.105112f},
        {OutBack, 0.5f, 1.087697f},     {InOutBack, 0.25f, -0.099682f},
        {OutBounce, 0.5f, 0.765625f},   {OutBounce, 0.2f, 0.3025f},
        {InBounce, 0.05f, 0.015469f},   {OutInQuad, 0.25f, 0.375f},
        {OutInBack, 0.75f, 0.456151f},  {OutInBounce, 0.25f, 0.382813f},
    };
    for (const auto& [ease, progress, expected] : cases) {
        EXPECT_NEAR(Evaluate(ease, progress), expected, 1e-4) << "curve " << static_cast<int>(ease);
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
    // The enumerators must be contiguous from zero with OutInBounce last; a curve declared after
    // it would escape the sweep.
    for (int index = 0; index <= static_cast<int>(Ease::OutInBounce); ++index) {
        const auto ease = static_cast<Ease>(index);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1);
        // The bound leaves room for steep ends: InCirc rises by about 0.032 in its last step of
        // 1/2000.
        for (int step = 0; step < 2000; ++step) {
            ASSERT_NEAR(Evaluate(ease, step / 2000.f), Evaluate(ease, (step + 1) / 2000.f), 0.04) << index;
        }
    }
}

}  // namespace
}  // namespace jigsaw
