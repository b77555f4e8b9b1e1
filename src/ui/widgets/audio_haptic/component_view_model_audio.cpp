/*
 * Puts the sound and vibration components on view models while these are built. Each widget kind
 * binds one sub-builder into the container, and that builder passes its service to the component
 * that it gets or creates on the view model. A builder whose service is null adds no component at
 * all.
 */
#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"

#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline ui {
namespace {

class BuilderViewModelAudio final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelAudio(IServiceAudio* serviceAudio) : _serviceAudio(serviceAudio) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        if (_serviceAudio)
            GetOrCreateComponent<ComponentViewModelAudio>(viewModel).ServiceAudio = _serviceAudio;
    }

private:
    IServiceAudio* _serviceAudio;
};

class BuilderViewModelHaptic final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelHaptic(IServiceHaptic* serviceHaptic) : _serviceHaptic(serviceHaptic) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        // The test comes first because OnSpawn takes a reference, and a null pointer must not be
        // dereferenced to make one.
        if (_serviceHaptic)
            GetOrCreateComponent<ComponentViewModelHaptic>(viewModel).OnSpawn(*_serviceHaptic);
    }

private:
    IServiceHaptic* _serviceHaptic;
};

}  // namespace

void WidgetKindAudio::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelAudio>(container);
}

void WidgetKindHaptic::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelHaptic>(container);
}

}  // namespace jigsaw::inline ui
