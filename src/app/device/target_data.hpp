#pragma once

#include "engine/host/device.hpp"

namespace jigsaw::inline app {

/// What the window system chooses layouts and modules by.
struct TargetData {
    RuntimePlatform platform{};
    Vector2 screenSize;
    WindowSystemDeviceType deviceType{};
};

/// The window system's one record. It is kept beneath the window system so that start-up can write it; until
/// then it tells of a phone with the screen's size.
TargetData& WindowSystemTargetData();

}  // namespace jigsaw::inline app
