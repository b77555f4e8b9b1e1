// The device's music volume, as a share from 0 to 1. A failure of the bridge reaches the caller.
#pragma once

#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline services {

/// The device's side of the volume plugin.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual float GetSystemVolume() = 0;
    virtual void SetSystemVolume(float volume) = 0;
};

/// The one plugin of the run, on an object of its own that outlives every scene. It carries the platform's
/// implementation beside it.
class DeviceVolumeHost final : public Component {
public:
    static constexpr std::string_view ObjectName = "DeviceVolumeHost";

    /// The plugin, made on first use; none once the registered one has been destroyed.
    static DeviceVolumeHost* Instance();

    float GetSystemVolume() { return _platform->GetSystemVolume(); }
    /// Silently, and down to one of the device's steps.
    void SetSystemVolume(float volume) { _platform->SetSystemVolume(volume); }

    /// Takes the platform's notice of a change, and ignores a text that is no number.
    void OnChangeSystemVolume(std::string_view value);

    /// Told the new volume.
    using ChangeSystemVolume = Event<float>;
    ChangeSystemVolume OnChangeVolume;

private:
    void OnAwake() override;
    void OnDestroy() override;
    void Initialize();

    IPlatform* _platform = nullptr;
    bool _isInitialized = false;
};

/// The audio service's way to the volume: the plugin of the running game, taken once.
class ControllerDeviceVolume {
public:
    ControllerDeviceVolume() : _plugin(DeviceVolumeHost::Instance()) {}

    /// Throws `NullError` once the plugin has gone.
    float Volume() const;

private:
    Handle<DeviceVolumeHost> _plugin;
};

}  // namespace jigsaw::inline services
