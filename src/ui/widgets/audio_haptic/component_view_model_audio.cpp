#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"

#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline ui {
namespace {

template <class ViewModelComponent, class Service>
class BuilderViewModelService final : public SubBuilderViewModel {
public:
    explicit BuilderViewModelService(Service* service) : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        if (_service) GetOrCreateComponent<ViewModelComponent>(viewModel).service = _service;
    }

private:
    Service* _service;
};

using BuilderViewModelAudio = BuilderViewModelService<ComponentViewModelAudio, IServiceAudio>;
using BuilderViewModelHaptic = BuilderViewModelService<ComponentViewModelHaptic, IServiceHaptic>;

}  // namespace

void InstallerWidgetAudio::Install(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelAudio>(container);
}

void InstallerWidgetHaptic::Install(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelHaptic>(container);
}

}  // namespace jigsaw::inline ui
