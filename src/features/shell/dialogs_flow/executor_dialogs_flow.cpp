#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "app/time/service_cooldown.hpp"
#include "engine/reflect/fields.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigDialogInFlow {
    static void Describe(Fields<ConfigDialogInFlow>& fields) {
        fields("active", &ConfigDialogInFlow::active);
        fields("priority", &ConfigDialogInFlow::priority);
        fields("cooldown_hours", &ConfigDialogInFlow::cooldownH).Within(0, remote_bounds::MostHours);
        fields("show_once", &ConfigDialogInFlow::showOnce);
        fields("show_only_this_dialog", &ConfigDialogInFlow::showOnlyThisDialog);
    }

    bool active = false;
    /// Lower comes first.
    int priority = 0;
    float cooldownH = 0;
    /// It is tried once in a run of the game, whatever comes of that.
    bool showOnce = false;
    /// It neither follows another dialog nor is followed by one.
    bool showOnlyThisDialog = false;
};

struct ConfigDialogsFlow {
    static void Describe(Fields<ConfigDialogsFlow>& fields) {
        fields("execute_once", &ConfigDialogsFlow::executeOnce);
        fields("dialog_list", &ConfigDialogsFlow::map);
    }

    /// Only at the first start of the main scene in a run of the game.
    bool executeOnce = false;
    OrderedMap<std::string, ConfigDialogInFlow> map;
};

using RemoteConfigDialogsFlow = RemoteConfigValueSerializableJson<std::shared_ptr<ConfigDialogsFlow>>;
JIGSAW_TYPE(RemoteConfigDialogsFlow);

class ExecutorDialogsFlow final : public Owner, public IExecutorDialogsFlow {
public:
    ExecutorDialogsFlow(IProviderShared<ConfigDialogsFlow>& providerValueConfig,
                        IServiceCooldown& serviceCooldown, std::vector<IHandlerShowDialogFlow*> handlers)
        : _providerValueConfig(providerValueConfig), _serviceCooldown(serviceCooldown) {
        for (IHandlerShowDialogFlow* handler : handlers) _mapHandlers[handler->KeyHandler()] = handler;
    }

    void Initialize() override {
        _providerValueConfig.OnChanged += {this, &ExecutorDialogsFlow::UpdatePriorityList};
        UpdatePriorityList(_providerValueConfig.Value());
    }

    Task<bool> ExecuteFlow(ContextShowDialogPriority context) override {
        const auto config = _providerValueConfig.Value();
        if (!config || (config->executeOnce && _executed)) co_return false;
        _executed = true;

        bool anyShown = false;
        // By index: the remote value may change while a dialog is open.
        for (std::size_t i = 0; i < _priorities.size(); ++i) {
            const std::string key = _priorities[i];
            const ConfigDialogInFlow entry = GetEntry(key);
            if (!TakeTurn(key, entry, anyShown)) continue;
            if (!co_await _mapHandlers.at(key)->ShowDialog(context)) continue;

            _serviceCooldown.UpdateCooldownToNow(key);
            anyShown = true;
            if (entry.showOnlyThisDialog) break;
        }
        co_return anyShown;
    }

private:
    void UpdatePriorityList(const std::shared_ptr<ConfigDialogsFlow>& config) {
        _priorities.clear();
        if (!config) return;
        for (const auto& [key, entry] : config->map) _priorities.push_back(key);
        std::ranges::stable_sort(_priorities, {},
                                 [&](const std::string& key) { return config->map.TryGet(key)->priority; });
    }

    ConfigDialogInFlow GetEntry(const std::string& key) const {
        const auto config = _providerValueConfig.Value();
        return config ? config->map.GetOr(key, ConfigDialogInFlow{}) : ConfigDialogInFlow{};
    }

    /// Whether the dialog may be asked now. A single try is used up even if the cooldown then forbids it.
    bool TakeTurn(const std::string& key, const ConfigDialogInFlow& entry, bool anyShown) {
        if (!_mapHandlers.contains(key) || !entry.active) return false;
        if (entry.showOnlyThisDialog && anyShown) return false;
        if (entry.showOnce && !_keysWindowsShown.insert(key).second) return false;
        return _serviceCooldown.IsCooldownReady(key, TimeSpan::FromHours(entry.cooldownH));
    }

    IProviderShared<ConfigDialogsFlow>& _providerValueConfig;
    IServiceCooldown& _serviceCooldown;
    std::map<std::string, IHandlerShowDialogFlow*> _mapHandlers;
    std::set<std::string> _keysWindowsShown;
    std::vector<std::string> _priorities;
    bool _executed = false;
};

class InitializableDialogsFlow final : public IInitializableProject {
public:
    explicit InitializableDialogsFlow(IExecutorDialogsFlow& executor) : _executor(executor) {}

    Task<> InitializeProject() override {
        _executor.Initialize();
        return {};
    }

private:
    IExecutorDialogsFlow& _executor;
};

}  // namespace

Task<> InitializableShowDialogsFlow::InitializeContext() {
    _executor.ExecuteFlow().Forget();
    return {};
}

void InstallerDialogsFlowCore::Install(Container& container) {
    DiExtensions::BindServiceCooldown(container, "StateCooldownDialogsFlow")
        .WhenInjectedInto<ExecutorDialogsFlow>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigDialogsFlow>(container,
                                                                  KeyRemoteConfig::VqDialogSettings);
    container.Bind<ExecutorDialogsFlow>().As<IExecutorDialogsFlow>();
}

void InstallerInitializableDialogsFlow::Install(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableDialogsFlow>(stage);
}

}  // namespace jigsaw::inline features
