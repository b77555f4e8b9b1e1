// What a screen's configuration names for the player's switches: the checkbox containers
// `ContainerCheckboxAudioMusic`, `ContainerCheckboxAudioSound` and `ContainerCheckboxVibration`, and
// `ConditionVibrationAvailable`, which hides the last where it would do nothing.
#pragma once

#include <string>

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

// Both are raised on the bus of the window that holds the switch, once the setting has taken effect.

struct EventScreenAudioAllowChanged {
    /// One of `KeyStrategyAllowAudio`.
    std::string KeyStrategy;
    bool Value = false;
};

struct EventScreenVibrationChanged {
    bool Value = false;
};

struct InstallerAudioUi {
    static void Install(Container& container);
};

struct InstallerVibrationUi {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
