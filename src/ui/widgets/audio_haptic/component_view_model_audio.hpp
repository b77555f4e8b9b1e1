// How the widgets of a window reach sound and vibration.
#pragma once

#include "engine/di/injector.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

// Each is handed its service by its builder, and forgets it when disposed.

struct ComponentViewModelAudio final : IComponentViewModelWidget, IComponentRootOnly {
    void Dispose() override { service = nullptr; }

    IServiceAudio* service = nullptr;
};

struct ComponentViewModelHaptic final : IComponentViewModelWidget, IComponentRootOnly {
    void Dispose() override { service = nullptr; }

    IServiceHaptic* service = nullptr;
};

// Each gives every tree of view models its component. Without the service, windows stay silent or still.

struct InstallerWidgetAudio {
    static void Install(Container& container);
};

struct InstallerWidgetHaptic {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
