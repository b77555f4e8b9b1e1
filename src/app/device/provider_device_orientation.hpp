#pragma once

#include "engine/core/event.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/host/device.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

/// The screen's size and orientation, as of the last of the checks that come twice a second.
class IProviderDeviceOrientation {
public:
    virtual ~IProviderDeviceOrientation() = default;

    virtual Vector2 Resolution() const = 0;
    virtual DeviceOrientation Orientation() const = 0;

    Event<Vector2> OnResolutionChange;
    /// Also raised by the first check.
    Event<DeviceOrientation> OnOrientationChange;
};

class ProviderDeviceOrientation final : public IProviderDeviceOrientation,
                                        public IInitializable,
                                        public Owner {
public:
    ProviderDeviceOrientation();

    void Initialize() override { CheckForChange().Forget(); }

    Vector2 Resolution() const override { return _resolution; }
    DeviceOrientation Orientation() const override { return _orientation; }

private:
    /// Milliseconds of game time between two checks.
    static constexpr int DelayCheck = 500;

    Task<> CheckForChange();
    void CheckResolution();
    void CheckOrientation();
    /// Lying flat or unknown, the device is taken to stand as its screen is wider or taller.
    DeviceOrientation ChangeOrientationFromResolution() const;
    void ChangeOrientation(DeviceOrientation orientation);

    Vector2 _resolution;
    DeviceOrientation _orientation = DeviceOrientation::Unknown;
};

}  // namespace jigsaw::inline app
