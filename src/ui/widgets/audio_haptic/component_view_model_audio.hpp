// How the widgets of a window reach sound and vibration.
#pragma once

#include "engine/di/injector.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

// Each is handed its service by its builder, and forgets it when disposed. Without one it is silent or still.

class ComponentViewModelAudio final : public IComponentViewModelWidget, public IComponentRootOnly {
public:
    // These forward to the service.
    bool PlayAudio(const std::string& key) { return ServiceAudio && ServiceAudio->PlayAudio(key); }
    void StopAudio(const std::string& key) {
        if (ServiceAudio) ServiceAudio->StopAudio(key);
    }
    bool IsAllowedToPlayAudio(const std::string& key) {
        return ServiceAudio && ServiceAudio->IsAllowedToPlayAudio(key);
    }
    float GetVolumeSystem() { return ServiceAudio ? ServiceAudio->GetVolumeSystem() : 0; }

    void Dispose() override {
        ServiceAudio = nullptr;
        IComponentViewModelWidget::Dispose();
    }

    IServiceAudio* ServiceAudio = nullptr;
};

class ComponentViewModelHaptic final : public IComponentViewModelWidget, public IComponentRootOnly {
public:
    void OnSpawn(IServiceHaptic& serviceHaptic) { _serviceHaptic = &serviceHaptic; }
    void DoHapticLight() {
        if (_serviceHaptic) _serviceHaptic->DoHapticLight();
    }

    void Dispose() override {
        _serviceHaptic = nullptr;
        IComponentViewModelWidget::Dispose();
    }

private:
    IServiceHaptic* _serviceHaptic = nullptr;
};

// Each gives every tree of view models its component. Without the service, windows stay silent or still.

struct WidgetKindAudio {
    static void BindSubBuilder(Container& container);
};

struct WidgetKindHaptic {
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
