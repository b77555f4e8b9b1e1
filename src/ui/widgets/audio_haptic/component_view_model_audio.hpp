// How the widgets of a window reach sound and vibration.
#pragma once

#include "engine/di/injector.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

struct ComponentViewModelAudio final : IComponentViewModelWidget, IComponentRootOnly {
    explicit ComponentViewModelAudio(IServiceAudio& service) : service(service) {}

    IServiceAudio& service;
};

struct ComponentViewModelHaptic final : IComponentViewModelWidget, IComponentRootOnly {
    explicit ComponentViewModelHaptic(IServiceHaptic& service) : service(service) {}

    IServiceHaptic& service;
};

// Each gives every tree of view models its component. Without the service, windows stay silent or still.

struct InstallerWidgetAudio {
    static void Install(Container& container);
};

struct InstallerWidgetHaptic {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
