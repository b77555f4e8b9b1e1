/*
 * Drives rotation and scale tweens on a scene object's transform, checking that relative turns
 * combine and that destroying the object ends its tweens.
 */
#include "engine/tween/rect_tweens.hpp"

#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using RectTweens = RuntimeTest;

TEST_F(RectTweens, TurnsAddUpKeepWholeRevolutionsAndDieWithTheObject) {
    SceneObject& wheel = SceneObject::Create("wheel");
    TweenRotationBy(wheel.Transform(), 720, 1);
    // Both turns run together and their sum is not wrapped at 360: 720 - 90 = 630.
    Await(TweenRotationBy(wheel.Transform(), -90, 1).AsTask());
    EXPECT_NEAR(wheel.Transform().LocalRotation(), 630, 0.01);

    const Tween pulse = TweenScale(wheel.Transform(), {2, 2}, 1).SetLoops(Tween::Forever);
    wheel.Destroy();
    Frames(2);
    EXPECT_FALSE(pulse.IsPlaying());
}

}  // namespace
}  // namespace jigsaw
