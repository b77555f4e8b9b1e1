/*
 * Checks coordinate conversion through a camera view and the path of a circular position
 * animation. Views are bound to a camera object and fail once it is destroyed; the arc turns
 * around the pivot given at spawn.
 */
#include "app/view/provider_position_animation.hpp"
#include "app/view/view_camera.hpp"
#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using ViewCameraTest = SceneTest;

TEST_F(ViewCameraTest, EachViewConvertsThroughItsOwnCamera) {
    SceneObject& window = Spawn("{position: [100, 0], Camera: {orthographicSize: 1}}");
    const SceneObject& scene = Spawn("{Camera: , ViewCameraBehaviour: {cameraView: .}}");
    Container container;
    InstallerCamera::Install(container, *window.GetComponent<Camera>());
    const IViewCamera& view = container.Resolve<IViewCamera>();

    // The middle of the top edge lies one orthographic size above the camera: (100, 0 + 1).
    EXPECT_THAT(view.ViewportToWorldPoint({0.5f, 1}), IsAt(100, 1));
    EXPECT_THAT(scene.GetComponent<IViewCamera>()->ScreenToWorldPoint({270, 960}), IsAt(0, 5));
    window.DestroyNow();
    // The view outlives its camera, and using it then throws.
    EXPECT_THROW(view.WorldToScreenPoint({}), NullError);
}

TEST(ProviderPositionAnimationCircleTest, TheArcTakesTheShortWayAndHalfTurnsGoCounterClockwise) {
    const struct {
        Vector2 from, to, halfway;
    } cases[] = {
        {{1, 0}, {0, 1}, {0.7071f, 0.7071f}},
        {{0, 1}, {5, 0}, {0.7071f, 0.7071f}},
        {{1, 0}, {-1, 0}, {0, 1}},
        {{-1, 0}, {1, 0}, {0, -1}},
        {{0, 0}, {1, 0}, {0, 0}},
    };
    // An offset pivot exposes any calculation done around the origin.
    const Vector2 pivot{3, 4};
    ProviderPositionAnimationCircle arc;
    arc.OnSpawn(pivot);
    for (const auto& [from, to, halfway] : cases) {
        EXPECT_THAT(arc.GetValue(0.5f, pivot + from, pivot + to) - pivot, IsAt(halfway.x, halfway.y));
    }
}

}  // namespace
}  // namespace jigsaw
