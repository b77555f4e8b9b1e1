// Lets a tester make the game believe that it runs on another device.
#pragma once

#include <array>

#include "app/device/provider_device_type.hpp"
#include "app/device/provider_screen_dpi.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

struct ConfigMockDeviceInfo {
    int dpi = 0;
    WindowSystemDeviceType deviceType{};
    RuntimePlatform platform{};

    static void Describe(Fields<ConfigMockDeviceInfo>& fields);

    /// Those that a tester may choose from.
    static constexpr std::array<RuntimePlatform, 2> GetRuntimePlatforms() {
        return {RuntimePlatform::Android, RuntimePlatform::iOS};
    }
};

class IProviderMockDeviceInfo {
public:
    virtual ~IProviderMockDeviceInfo() = default;

    /// A phone of 360 dpi until something is stored.
    virtual ConfigMockDeviceInfo GetConfigMock() const = 0;
    virtual void SetConfigMock(const ConfigMockDeviceInfo& config) = 0;
};

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

/// Binds `IProviderMockDeviceInfo`, which keeps its record in the preferences.
void BindProviderMockDeviceInfo(Container& container);

}  // namespace jigsaw::DiExtensions

namespace jigsaw::inline app {

class ProviderScreenDPIMock final : public ProviderScreenDPIBase {
public:
    ProviderScreenDPIMock(Handle<RectTransform> rectInterface, IProviderMockDeviceInfo& mock)
        : ProviderScreenDPIBase(std::move(rectInterface)), _mock(mock) {}

    float GetDPI() const override { return static_cast<float>(_mock.GetConfigMock().dpi); }
    float GetDPIScale() const override { return GetDPI() / DefaultDPI; }

private:
    IProviderMockDeviceInfo& _mock;
};

class ProviderDeviceTypeMock final : public IProviderDeviceType {
public:
    explicit ProviderDeviceTypeMock(IProviderMockDeviceInfo& mock) : _mock(mock) {}

    WindowSystemDeviceType GetDeviceType() const override { return _mock.GetConfigMock().deviceType; }
    RuntimePlatform GetPlatform() const override { return _mock.GetConfigMock().platform; }

private:
    IProviderMockDeviceInfo& _mock;
};

}  // namespace jigsaw::inline app
