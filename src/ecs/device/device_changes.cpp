#include "ecs/device/device_changes.hpp"

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/host/device.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline ecs {
namespace {

class InitializerDeviceInfo final : public IEcsInitializer {
public:
    explicit InitializerDeviceInfo(EcsWorld& world) : _world(world) {}

    void OnAwake() override { _world.CreateEntity(MarkerDevice{}); }

private:
    EcsWorld& _world;
};

class SystemDeviceChanges final : public IEcsSystem {
public:
    explicit SystemDeviceChanges(EcsWorld& world) : _world(world) {}

    /// A change made while play is held is laid out at once, under the dialog that holds it.
    bool UpdatesWhileHeld() const override { return true; }

    void OnAwake() override {
        _timeSeconds = 0;
        _resolution = Screen::Size();
        _orientation = Device::Orientation();
        _filterDevice = _world.Filter().With<MarkerDevice>();
        CheckResolution();
        CheckOrientation();
    }

    void OnUpdate(float deltaTime) override {
        _timeSeconds += deltaTime;
        if (_timeSeconds < DelayCheck) return;
        CheckResolution();
        CheckOrientation();
        _timeSeconds = 0;
    }

    void Dispose() override { _timeSeconds = 0; }

private:
    static constexpr float DelayCheck = 1;

    void CheckResolution() {
        if (std::exchange(_resolution, Screen::Size()) != Screen::Size()) SignalChangedResolution();
    }

    void CheckOrientation() {
        using enum DeviceOrientation;
        const DeviceOrientation orientation = Device::Orientation();
        if (orientation == Unknown || orientation == FaceUp || orientation == FaceDown) return;
        if (std::exchange(_orientation, orientation) != orientation) SignalChangedOrientation();
    }

    void SignalChangedResolution() const { Signal<SignalDeviceResolutionChange>(); }
    void SignalChangedOrientation() const { Signal<SignalDeviceOrientationChange>(); }

    template <class Change>
    void Signal() const {
        EcsEntity device;
        if (ExtensionFilter::TryGetFirstEntity(_filterDevice, device)) {
            device.Set<Change>();
        } else {
            ReportMissingEntity("entityDevice");
        }
    }

    EcsFilter _filterDevice;
    Vector2 _resolution;
    DeviceOrientation _orientation = DeviceOrientation::Unknown;
    float _timeSeconds = 0;
    EcsWorld& _world;
};

}  // namespace

void InstallerSystemsDeviceInfo::InstallBindings(Container& container) {
    BindSystems<InitializerDeviceInfo, SystemCleanupWhileHeld<SignalDeviceOrientationChange>,
                SystemCleanupWhileHeld<SignalDeviceResolutionChange>, SystemDeviceChanges>(container);
}

}  // namespace jigsaw::inline ecs
