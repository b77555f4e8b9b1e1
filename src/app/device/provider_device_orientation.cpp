#include "app/device/provider_device_orientation.hpp"

#include "engine/scene/screen.hpp"
#include "engine/task/repeat.hpp"

namespace jigsaw::inline app {
namespace {

constexpr double DelayCheckSeconds = 0.5;

}  // namespace

ProviderDeviceOrientation::ProviderDeviceOrientation() : _resolution(Screen::Size()) {}

Task<> ProviderDeviceOrientation::CheckForChange() {
    return RepeatEvery(this, DelayCheckSeconds, [this] {
        CheckResolution();
        CheckOrientation();
    });
}

void ProviderDeviceOrientation::CheckResolution() {
    if (std::exchange(_resolution, Screen::Size()) != Screen::Size()) OnResolutionChange(_resolution);
}

void ProviderDeviceOrientation::CheckOrientation() {
    using enum DeviceOrientation;
    DeviceOrientation orientation = Device::Orientation();
    if (orientation == Unknown || orientation == FaceUp || orientation == FaceDown) {
        orientation = _resolution.x > _resolution.y ? LandscapeLeft : Portrait;
    }
    if (std::exchange(_orientation, orientation) != orientation) OnOrientationChange(orientation);
}

}  // namespace jigsaw::inline app
