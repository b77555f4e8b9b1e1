#include "features/shell/loading/screen_load_button_cancel.hpp"

#include <memory>

#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigScreenLoad {
    static void Describe(Fields<ConfigScreenLoad>& fields) {
        fields("show_button_cancel_time_sec", &ConfigScreenLoad::delayShowCancelSec);
    }

    /// Negative for never: the button stays hidden for the whole showing.
    int delayShowCancelSec = 0;
};

using RemoteConfigScreenLoad = RemoteConfigValueSerializableJson<ConfigScreenLoad>;
JIGSAW_TYPE(RemoteConfigScreenLoad);

/// Pooled: each showing's view model takes one, and gives it back as it is disposed.
class ComponentViewModelScreenLoadButtonCancel final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelScreenLoadButtonCancel> {
public:
    static std::shared_ptr<ComponentViewModelScreenLoadButtonCancel> Spawn(
        IProviderValue<ConfigScreenLoad>& providerValueConfig) {
        auto component = PoolClass<ComponentViewModelScreenLoadButtonCancel>::Spawn();
        component->_providerValueConfig = &providerValueConfig;
        return component;
    }

    /// Read at each showing, so that a remote change applies from the next.
    int GetDelaySec() const { return _providerValueConfig->Value().delayShowCancelSec; }

    void Dispose() override {
        _providerValueConfig = nullptr;
        PoolClass<ComponentViewModelScreenLoadButtonCancel>::Recycle(shared_from_this());
    }

private:
    IProviderValue<ConfigScreenLoad>* _providerValueConfig = nullptr;
};

class BuilderViewModelScreenLoadButtonCancel final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelScreenLoadButtonCancel(IProviderValue<ConfigScreenLoad>& providerValueConfig)
        : _providerValueConfig(providerValueConfig) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        viewModel.AddComponent(ComponentViewModelScreenLoadButtonCancel::Spawn(_providerValueConfig));
    }

private:
    IProviderValue<ConfigScreenLoad>& _providerValueConfig;
};

class ModuleScreenLoadButtonCancel final : public WindowComponentModule, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // The hide ends within the call, and so before the new wait, which its end would cancel.
        windowComponent->Hide({.data = {.immediately = true}}).Forget();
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
    ExtensionsContainer::BindRemoteValue<RemoteConfigScreenLoad>(container, KeyRemoteConfig::VqDialogLoading);
}

}  // namespace jigsaw::inline features
