#include "ecs/device/device_input.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/input/input.hpp"

namespace jigsaw::inline ecs {
namespace {

class InitializerDeviceInput final : public IEcsInitializer {
public:
    explicit InitializerDeviceInput(EcsWorld& world) : _world(world) {}

    void OnAwake() override { _world.CreateEntity(MarkerDeviceInput{}); }

private:
    EcsWorld& _world;
};

class SystemDeviceInputBackButton final : public IEcsSystem {
public:
    explicit SystemDeviceInputBackButton(EcsWorld& world)
        : _devices(world.Filter().With<MarkerDeviceInput>()) {}

    void OnUpdate(float) override {
        if (!Input::WasBackPressed()) return;
        for (const EcsEntity device : _devices) device.Set<SignalDeviceBackButton>();
    }

private:
    EcsFilter _devices;
};

}  // namespace

void InstallerSystemsDeviceInput::InstallBindings(Container& container) {
    BindSystems<InitializerDeviceInput, SystemCleanup<SignalDeviceBackButton>, SystemDeviceInputBackButton>(
        container);
}

}  // namespace jigsaw::inline ecs
