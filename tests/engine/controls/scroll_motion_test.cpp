/*
 * Checks the feel of scrolling on numbers alone, without a list or a scene. A test grabs, pulls
 * and steps the motion like a finger would, then lets go and steps on until it rests.
 */
#include "engine/controls/scroll_motion.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace jigsaw {
namespace {

class ScrollFeel : public testing::Test {
protected:
    // Content of 11,000 in a view of 1000 leaves positions from 0 to 10,000.
    ScrollFeel() { motion.SetLengths(11'000, 1000); }

    // Leaves the finger down. At 60 steps a second, 50 per frame is a speed of 3000.
    void Swipe(double perFrame, int frames) {
        motion.Grab();
        for (int i = 0; i < frames; ++i) {
            motion.Pull(perFrame);
            motion.Step(1.0 / 60);
        }
    }

    /// Answers the farthest position on the way.
    double Settle(double frame = 1.0 / 60) {
        motion.Release();
        double farthest = motion.Position();
        // Gives up after 4 seconds, which the check below then reports.
        for (double time = 0; time < 4 && !motion.IsAtRest(); time += frame) {
            motion.Step(frame);
            farthest = std::max(farthest, motion.Position());
        }
        EXPECT_TRUE(motion.IsAtRest());
        return farthest;
    }

    ScrollMotion motion;
};

TEST_F(ScrollFeel, AFlingGlidesEquallyFarAtAnyFrameRate) {
    for (const double frame : {1.0 / 20, 1.0 / 144}) {
        motion.JumpTo(0);
        Swipe(50, 10);
        Settle(frame);
        // The swipe itself covers 10 x 50 = 500, and the glide adds the rest.
        EXPECT_NEAR(motion.Position(), 500 + 1355, 5);
    }
}

TEST_F(ScrollFeel, AFingerThatRestsBeforeLiftingFlingsNothing) {
    Swipe(50, 10);
    for (int i = 0; i < 8; ++i) motion.Step(1.0 / 60);
    Settle();
    EXPECT_EQ(motion.Position(), 500);
}

TEST_F(ScrollFeel, AnEndResistsRetracesTheFingerAndSpringsBack) {
    Swipe(-100, 10);
    EXPECT_NEAR(motion.Position(), -355, 1);
    // The finger stands at -1000 although the motion shows only -355. Pulling by 1200 therefore
    // ends at 200.
    motion.Pull(1200);
    EXPECT_NEAR(motion.Position(), 200, 1e-6);
    Swipe(-100, 10);
    Settle();
    EXPECT_EQ(motion.Position(), 0);
}

TEST_F(ScrollFeel, TheHardestFlingBouncesALittleAndOnlyWhenElastic) {
    motion.JumpTo(5000);
    Swipe(400, 8);
    const double farthest = Settle();
    EXPECT_GT(farthest, 10'020);
    EXPECT_LT(farthest, 10'250);
    EXPECT_EQ(motion.Position(), 10'000);

    motion.elastic = false;
    motion.JumpTo(5000);
    Swipe(400, 8);
    EXPECT_EQ(Settle(), 10'000);
}

TEST_F(ScrollFeel, WheelNotchesAddUpAndNeverPassAnEnd) {
    // Cut off at the start and not remembered, so the two notches of 200 add up to 400.
    motion.Nudge(-500);
    motion.Nudge(200);
    motion.Step(1.0 / 60);
    motion.Nudge(200);
    Settle();
    EXPECT_NEAR(motion.Position(), 400, 1e-6);
    motion.Nudge(1e6);
    EXPECT_EQ(Settle(), 10'000);
}

}  // namespace
}  // namespace jigsaw
