/*
 * Checks with worked numbers where the wheel comes to rest and how an angle difference is reduced.
 */
#include "features/finish/wheel.hpp"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

struct CaseSpin {
    float duration;
    float anglePerSecond;
    float target;
    float end;
};

// A quarter second at 400 degrees per second nominally ends at 100. Of the angles that match 300,
// -60 is 160 away and 300 is 200 away, so the end is -60.
TEST(Wheel, StopsAtTheTargetNearestToItsNominalTurnEvenBackwards) {
    for (const CaseSpin& c : std::initializer_list<CaseSpin>{
             {5, 720, 135, 3735},
             {5, 720, 0, 3600},
             {2.5f, 400, 300, 1020},
             {0.25f, 400, 300, -60},
             {1, 180, 0, 0},
             // Half a turn either way is kept as it is.
             {1, 180, 360, 360},
             {1, 360, 180, 180},
             {1, 10, 190, 190},
         }) {
        SCOPED_TRACE(c.target);
        EXPECT_FLOAT_EQ(ModuleAnimationWheel::EndAngle(c.duration, c.anglePerSecond, c.target), c.end);
    }
    EXPECT_FLOAT_EQ(ModuleAnimationWheel::GetAngleDifference(180, 0), 180);
    EXPECT_FLOAT_EQ(ModuleAnimationWheel::GetAngleDifference(-180, 0), -180);
    // One full turn is added: -200 + 360 = 160.
    EXPECT_FLOAT_EQ(ModuleAnimationWheel::GetAngleDifference(-200, 0), 160);
    EXPECT_FLOAT_EQ(ModuleAnimationWheel::GetAngleDifference(725, 0), 5);
}

}  // namespace
}  // namespace jigsaw
