/*
 * Puts the device's type and platform behind an interface, so that other answers can replace those
 * of the real device, which are asked for at each call.
 */
#pragma once

#include "engine/host/device.hpp"

namespace jigsaw::inline app {

class IProviderDeviceType {
public:
    virtual ~IProviderDeviceType() = default;

    virtual WindowSystemDeviceType GetDeviceType() const = 0;
    virtual RuntimePlatform GetPlatform() const = 0;
};

class ProviderDeviceType final : public IProviderDeviceType {
public:
    WindowSystemDeviceType GetDeviceType() const override;
    RuntimePlatform GetPlatform() const override { return Device::Platform(); }

private:
    static WindowSystemDeviceType GetHandheldDeviceType();
};

}  // namespace jigsaw::inline app
