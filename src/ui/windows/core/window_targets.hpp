// Conditions by which a layout, a module or a label is chosen for the device.
#pragma once

#include <memory>
#include <vector>

#include "app/device/target_data.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

/// An asset, such as config/targets/tablet.
struct WindowSystemTarget {
    /// Two shapes of a screen, as width and height, in either order. Both bounds count as within.
    struct AspectItem {
        static void Describe(Fields<AspectItem>& fields);

        Vector2 aspectFrom;
        Vector2 aspectTo;
    };

    static void Describe(Fields<WindowSystemTarget>& fields);

    bool checkPlatform = false;
    std::vector<RuntimePlatform> runtimePlatforms;
    bool checkDeviceType = false;
    std::vector<WindowSystemDeviceType> deviceTypes;
    /// The screen must lie within every one.
    struct Aspects {
        static void Describe(Fields<Aspects>& fields);

        std::vector<AspectItem> items;
    };

    bool checkAspects = false;
    Aspects aspects;

    bool IsValid(const TargetData& data) const;
};

/// A field that holds a target's address. Without one it fits every device.
struct WindowSystemTargets {
    static void Describe(Fields<WindowSystemTargets>& fields);

    std::shared_ptr<const WindowSystemTarget> target;

    bool IsValid(const TargetData& data) const { return !target || target->IsValid(data); }
};

}  // namespace jigsaw::inline ui
