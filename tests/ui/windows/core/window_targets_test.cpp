/*
 * Checks which screens a window target accepts by its aspect ranges, platforms and device types.
 * Small helpers build a screen and a target, and the tests ask for validity directly, with no
 * engine running.
 */
#include "ui/windows/core/window_targets.hpp"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

using enum WindowSystemDeviceType;

// Describes an Android screen, a phone unless told otherwise, so the tests for other platforms and
// device types need name only what differs.
TargetData Screen(float width, float height, WindowSystemDeviceType type = Phone) {
    return {RuntimePlatform::Android, {width, height}, type};
}

// Switches the aspect check on, as a target does not apply its items without that flag.
WindowSystemTarget Aspects(std::vector<WindowSystemTarget::AspectItem> items) {
    WindowSystemTarget target;
    target.checkAspects = true;
    target.aspects.items = std::move(items);
    return target;
}

TEST(WindowTargets, AScreenMustLieWithinEveryAspectItemBoundsIncluded) {
    // As width over height, tall runs from 0.5625 to 0.75 and squat from 0.75 to 1. A 1080 by 1920
    // screen is exactly 0.5625, on the lower bound of tall and outside squat.
    const WindowSystemTarget::AspectItem tall{{9, 16}, {3, 4}}, squat{{3, 4}, {1, 1}},
        reversed{{1, 1}, {3, 4}};
    struct Case {
        const char* name;
        WindowSystemTarget target;
        TargetData data;
        bool valid;
    };
    const Case cases[]{
        {"a portrait phone within 9x16 to 3x4", Aspects({tall}), Screen(1080, 1920), true},
        {"a portrait phone beyond 3x4 to 1x1", Aspects({squat}), Screen(1080, 1920), false},
        {"the lower bound itself", Aspects({squat}), Screen(750, 1000), true},
        {"the upper bound itself, bounds given the other way", Aspects({reversed}), Screen(960, 960), true},
        {"just beyond the upper bound", Aspects({reversed}), Screen(961, 960), false},
        {"one item of two that leaves it out", Aspects({tall, squat}), Screen(1080, 1920), false},
        {"no item at all", Aspects({}), Screen(1080, 1920), true},
        {"a screen without a shape is below and above no bound", Aspects({tall}), Screen(0, 0), true},
        {"aspects that are not checked",
         [&] {
             WindowSystemTarget target = Aspects({squat});
             target.checkAspects = false;
             return target;
         }(),
         Screen(1080, 1920), true},
    };
    for (const Case& test : cases) EXPECT_EQ(test.target.IsValid(test.data), test.valid) << test.name;
}

TEST(WindowTargets, PlatformAndDeviceTypeAreCheckedOnlyWhenAsked) {
    // The list of device types alone has no effect; the phone is refused only after the flag is
    // set.
    WindowSystemTarget tablet;
    tablet.deviceTypes = {Tablet};
    EXPECT_TRUE(tablet.IsValid(Screen(1080, 1920)));
    tablet.checkDeviceType = true;
    EXPECT_FALSE(tablet.IsValid(Screen(1080, 1920))) << "the phone that start-up assumes";
    EXPECT_TRUE(tablet.IsValid(Screen(1080, 1920, Tablet)));

    WindowSystemTarget iOS;
    iOS.checkPlatform = true;
    iOS.runtimePlatforms = {RuntimePlatform::iOS};
    EXPECT_FALSE(iOS.IsValid(Screen(1080, 1920)));

    // Without a target nothing is refused, but a list whose single target fails is not valid.
    EXPECT_TRUE(WindowSystemTargets{}.IsValid(Screen(1080, 1920)));
    EXPECT_FALSE(WindowSystemTargets{std::make_shared<WindowSystemTarget>(iOS)}.IsValid(Screen(1080, 1920)));
}

}  // namespace
}  // namespace jigsaw
