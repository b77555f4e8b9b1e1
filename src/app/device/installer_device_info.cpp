/*
 * Binds the device providers into a container, either the real ones or the mock ones, over a
 * shared set that both variants use. At initialization the dump's values are copied into the
 * window system's target data.
 */
#include "app/device/installer_device_info.hpp"

#include "app/device/provider_device_dump.hpp"
#include "app/device/provider_device_orientation.hpp"
#include "app/device/provider_mock_device_info.hpp"
#include "app/device/target_data.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw::inline app {
namespace {

// Keeps only a reference to the dump provider, which must therefore outlive it.
class InitializableWindowSystemTargetData final : public IInitializable {
public:
    explicit InitializableWindowSystemTargetData(IProviderDeviceDump& deviceDump) : _deviceDump(deviceDump) {}

    void Initialize() override {
        const ContainerDeviceDump dump = _deviceDump.GetDump();
        // Replaces the target data as a whole, from a single dump, so platform, screen size and
        // device type belong together.
        WindowSystemTargetData() = {dump.platform, {dump.screenWidth, dump.screenHeight}, dump.deviceType};
    }

private:
    IProviderDeviceDump& _deviceDump;
};

/// An empty canvas that is only there to be measured.
Handle<RectTransform> CreateRectInterface() {
    SceneObject& canvas = Instantiate(Templates::Load("common/canvas"));
    canvas.SetName("interface_scale");
    // The density provider holds this canvas's transform from the project container, so the canvas
    // must survive a change of scene.
    canvas.KeepAcrossScenes();
    return &canvas.Transform();
}

void BindShared(Container& container) {
    container.Bind<InitializableWindowSystemTargetData>().As<IInitializable>();
    container.Bind<ProviderDeviceDump>().As<IProviderDeviceDump>();
    // Bound under both interfaces, so that it is initialized as well as asked for the orientation.
    container.Bind<ProviderDeviceOrientation>().As<IProviderDeviceOrientation, IInitializable>();
}

}  // namespace

void InstallerDeviceInfo::InstallBindings(Container& container) {
    BindShared(container);
    BindDevice(container);
}

// An alternative to InstallBindings, not an addition: both bind the shared set.
void InstallerDeviceInfo::InstallMock(Container& container) {
    BindShared(container);
    BindMock(container);
}

void InstallerDeviceInfo::BindDevice(Container& container) {
    container.Bind<ProviderDeviceType>().As<IProviderDeviceType>();
    // The canvas is created while binding, not when the provider is first needed, so templates
    // must already be loadable here.
    container.Bind<ProviderScreenDPIDevice>().As<IProviderScreenDPI>().WithArguments(CreateRectInterface());
}

void InstallerDeviceInfo::BindMock(Container& container) {
    DiExtensions::BindProviderMockDeviceInfo(container);
    container.Bind<ProviderScreenDPIMock>().As<IProviderScreenDPI>().WithArguments(CreateRectInterface());
    container.Bind<ProviderDeviceTypeMock>().As<IProviderDeviceType>();
}

}  // namespace jigsaw::inline app
