// What a screen's configuration names for the player's switches: the checkbox containers
// `ContainerCheckboxAudioMusic`, `ContainerCheckboxAudioSound` and `ContainerCheckboxVibration`, and
// `ConditionVibrationAvailable`, which hides the last where it would do nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

// Both are raised on the bus of the window that holds the switch, once the setting has taken effect.

struct KeyEventScreenStrategyAudio {
    static constexpr std::string_view EventScreenAudioAllowChanged = "EventScreenAudioAllowChanged";
};

struct KeyEventScreenVibration {
    static constexpr std::string_view EventScreenVibrationChanged = "EventScreenVibrationChanged";
};

struct EventScreenAudioAllowChanged {
    static constexpr std::string_view Key = KeyEventScreenStrategyAudio::EventScreenAudioAllowChanged;

    /// One of `KeyStrategyAllowAudio`.
    std::string KeyStrategy;
    bool Value = false;
};

struct EventScreenVibrationChanged {
    static constexpr std::string_view Key = KeyEventScreenVibration::EventScreenVibrationChanged;

    bool Value = false;
};

struct InstallerAudioUi : FeatureInstaller<InstallerAudioUi> {
    void InstallBindings(Container& container);
};

struct InstallerVibrationUi : FeatureInstaller<InstallerVibrationUi> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
