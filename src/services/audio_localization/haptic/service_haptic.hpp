#pragma once

#include "engine/core/event.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline services {

class IServiceHaptic {
public:
    virtual ~IServiceHaptic() = default;

    /// The player's switch.
    virtual bool IsHapticEnabled() = 0;
    /// Whether the device can vibrate.
    virtual bool IsHapticAvailable() = 0;
    virtual void SetHapticEnabled(bool value) = 0;
    /// One light pulse, if it is switched on and available.
    virtual void DoHapticLight() = 0;

    /// After every `SetHapticEnabled`.
    Event<> OnStateChanged;
};

struct InstallerVibration : FeatureInstaller<InstallerVibration> {
    void InstallBindings(Container& container);

private:
    static void BindServiceAndroid(Container& container);
};

}  // namespace jigsaw::inline services
