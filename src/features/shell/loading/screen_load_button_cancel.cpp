#include "features/shell/loading/screen_load_button_cancel.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigScreenLoad {
    static void Describe(Fields<ConfigScreenLoad>& fields) {
        fields("show_button_cancel_time_sec", &ConfigScreenLoad::delayShowCancelSec)
            .Within(-remote_bounds::MostSeconds, remote_bounds::MostSeconds);
    }

    /// Negative for never: the button stays hidden for the whole showing.
    int delayShowCancelSec = 0;
};

using RemoteConfigScreenLoad = RemoteConfigValueSerializableJson<ConfigScreenLoad>;
JIGSAW_TYPE(RemoteConfigScreenLoad);

class ComponentViewModelScreenLoadButtonCancel final : public IComponentViewModelWidget {
public:
    explicit ComponentViewModelScreenLoadButtonCancel(IProviderValue<ConfigScreenLoad>& providerValueConfig)
        : _providerValueConfig(providerValueConfig) {}

    int GetDelaySec() const { return _providerValueConfig.Value().delayShowCancelSec; }

private:
    IProviderValue<ConfigScreenLoad>& _providerValueConfig;
};

class BuilderViewModelScreenLoadButtonCancel final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelScreenLoadButtonCancel(IProviderValue<ConfigScreenLoad>& providerValueConfig)
        : _providerValueConfig(providerValueConfig) {}

    void Build(ViewModelWidget& viewModel, ContextViewModel&, const ConfigViewModelWidgetAsset&) override {
        viewModel.AddComponent(
            std::make_shared<ComponentViewModelScreenLoadButtonCancel>(_providerValueConfig));
    }

private:
    IProviderValue<ConfigScreenLoad>& _providerValueConfig;
};

class ModuleScreenLoadButtonCancel final : public WindowComponentModule, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // The hide ends within the call, and so before the new wait, which its end would cancel.
        windowComponent->Hide({.immediately = true}).Forget();
        const CancellationToken token = _appearance.Renew();

        const auto button =
            viewModel ? viewModel->GetComponent<ComponentViewModelScreenLoadButtonCancel>() : nullptr;
        if (button && button->GetDelaySec() >= 0) ShowAfter(button->GetDelaySec(), token).Forget();
    }

    void CleanupViewModel() override {}
    void OnHideEnd() override { _appearance.Cancel(); }

private:
    Task<> ShowAfter(int delaySec, CancellationToken token) {
        co_await Delay(delaySec, token);
        windowComponent->Show().Forget();
    }

    CancellationSource _appearance;
};

JIGSAW_TYPE(ModuleScreenLoadButtonCancel);

}  // namespace

void InstallerScreenLoadButtonCancel::Install(Container& container) {
    container.Bind<BuilderViewModelScreenLoadButtonCancel>();
    BindRemoteValue<RemoteConfigScreenLoad>(container, KeyRemoteConfig::VqDialogLoading);
}

}  // namespace jigsaw::inline features
