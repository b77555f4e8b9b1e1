// The device's music volume, as a share from 0 to 1. A failure of the bridge reaches the caller.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.hpp"

namespace jigsaw::inline services {

class DeviceVolumeHost {
public:
    class IPlatform {
    public:
        virtual ~IPlatform() = default;
        virtual float GetSystemVolume() = 0;
        virtual void SetSystemVolume(float volume) = 0;
    };

    static DeviceVolumeHost& Instance();
    DeviceVolumeHost();

    float GetSystemVolume() { return _platform->GetSystemVolume(); }
    /// Silently, and down to one of the device's steps.
    void SetSystemVolume(float volume) { _platform->SetSystemVolume(volume); }

    /// Takes the platform's notice of a change, and ignores a text that is no number.
    void OnChangeSystemVolume(std::string_view value);

    Event<float> OnChangeVolume;

private:
    std::unique_ptr<IPlatform> _platform;
};

/// The audio service's way to the volume: the host of the running game, taken once.
class ControllerDeviceVolume {
public:
    ControllerDeviceVolume() : _plugin(DeviceVolumeHost::Instance()) {}

    float Volume() const { return _plugin.GetSystemVolume(); }

private:
    DeviceVolumeHost& _plugin;
};

}  // namespace jigsaw::inline services
