/*
 * Declares the snapshot of the device and the provider that fills it in. The provider sits behind
 * an interface and draws on a device type provider and a screen density provider, so replacing
 * either changes what the dump reports.
 */
#pragma once

#include <string>

#include "app/device/provider_device_type.hpp"
#include "app/device/provider_screen_dpi.hpp"

namespace jigsaw::inline app {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    /// In hertz.
    double refreshRate = 0;

    static ScreenResolution From(const DisplayMode& mode);
    std::string ToString() const;
};

/// All facts of the device at one moment.
struct ContainerDeviceDump {
    float screenWidth = 0;
    float screenHeight = 0;
    float dpi = 0;
    // Pixels to a dp; 3 goes with a dpi of 480, on a base of 160.
    float density = 0;
    float pixelScaling = 0;
    WindowSystemDeviceType deviceType{};
    RuntimePlatform platform{};
    ScreenResolution screenResolution;

    std::string ToString() const;
};

class IProviderDeviceDump {
public:
    virtual ~IProviderDeviceDump() = default;
    virtual ContainerDeviceDump GetDump() const = 0;
};

class ProviderDeviceDump final : public IProviderDeviceDump {
public:
    // Both providers are held by reference and must outlive this object.
    ProviderDeviceDump(IProviderDeviceType& deviceType, IProviderScreenDPI& screenDpi)
        : _deviceType(deviceType), _screenDpi(screenDpi) {}

    ContainerDeviceDump GetDump() const override;

private:
    IProviderDeviceType& _deviceType;
    IProviderScreenDPI& _screenDpi;
};

}  // namespace jigsaw::inline app
