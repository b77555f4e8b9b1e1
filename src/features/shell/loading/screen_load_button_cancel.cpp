#include "features/shell/loading/screen_load_button_cancel.hpp"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/core/pools.hpp"
#include "engine/core/time_span.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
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

    /// Read at each call, so that a remote change applies from the next showing.
    TimeSpan GetDelay() const {
        return TimeSpan::FromSeconds(_providerValueConfig->Value().delayShowCancelSec);
    }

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
        try {
            // The hide ends within the call, and so before the new wait, which its end would cancel.
            windowComponent->Hide({.data = {.immediately = true}}).Forget();
            this->viewModel = viewModel;
            ShowDelayed(cancellationTokenSource.Renew()).Forget();
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
        }
    }

    /// A wait on its way goes on.
    void CleanupViewModel() override { viewModel = nullptr; }
    void OnHideEnd() override { cancellationTokenSource.Cancel(); }

private:
    /// A negative delay is refused, and the button stays hidden for that showing.
    Task<> ShowDelayed(CancellationToken token) {
        const auto button =
            viewModel ? viewModel->GetComponent<ComponentViewModelScreenLoadButtonCancel>() : nullptr;
        if (!button) co_return;
        const double delay = button->GetDelay().TotalSeconds();
        if (delay < 0) throw std::invalid_argument("The cancel button cannot wait a negative time");
        if (co_await WasCanceled(Delay(delay, token))) co_return;
        windowComponent->Show().Forget();
    }

    /// The last one passed.
    ViewModelPtr viewModel;
    /// Of the appearance on its way.
    CancellationSource cancellationTokenSource;
};

JIGSAW_TYPE(ModuleScreenLoadButtonCancel);

}  // namespace

void InstallerScreenLoadButtonCancel::InstallBindings(Container& container) {
    container.Bind<BuilderViewModelScreenLoadButtonCancel>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigScreenLoad>(container, KeyRemoteConfig::VqDialogLoading);
}

}  // namespace jigsaw::inline features
