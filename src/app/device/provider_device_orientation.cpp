/*
 * Polls the screen and raises an event when its size or orientation differs from the last check.
 * Each check first stores the new value and then raises the event, so a handler that asks the
 * provider gets the new one.
 */
#include "app/device/provider_device_orientation.hpp"

#include "engine/scene/screen.hpp"
#include "engine/task/repeat.hpp"

namespace jigsaw::inline app {
ProviderDeviceOrientation::ProviderDeviceOrientation() : _resolution(Screen::Size()) {}

Task<> ProviderDeviceOrientation::CheckForChange() {
    return RepeatEvery(this, DelayCheck / 1000.0, [this] {
        // The size goes first, because the orientation may be worked out from the stored
        // resolution.
        CheckResolution();
        CheckOrientation();
    });
}

void ProviderDeviceOrientation::CheckResolution() {
    if (std::exchange(_resolution, Screen::Size()) != Screen::Size()) OnResolutionChange(_resolution);
}

void ProviderDeviceOrientation::CheckOrientation() {
    using enum DeviceOrientation;
    const DeviceOrientation orientation = Device::Orientation();
    const bool flatOrUnknown = orientation == Unknown || orientation == FaceUp || orientation == FaceDown;
    ChangeOrientation(flatOrUnknown ? ChangeOrientationFromResolution() : orientation);
}

DeviceOrientation ProviderDeviceOrientation::ChangeOrientationFromResolution() const {
    // A square screen counts as portrait, since its width is not greater than its height.
    return _resolution.x > _resolution.y ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

void ProviderDeviceOrientation::ChangeOrientation(DeviceOrientation orientation) {
    if (std::exchange(_orientation, orientation) != orientation) OnOrientationChange(orientation);
}

}  // namespace jigsaw::inline app
