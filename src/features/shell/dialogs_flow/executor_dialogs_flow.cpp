/*
 * Walks a sorted list of dialog keys and gives each dialog its turn, waiting for one to finish
 * before trying the next. Every change of the remote value rebuilds that list, while a run reads
 * the settings afresh at each turn, so a change made under an open dialog already counts for the
 * next. Initialize has to come before the first run, since it fills the list. The executor keeps
 * in memory whether it has run and which single tries are used up; the times of the last shows are
 * left to the cooldown service.
 */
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

/// What came of one dialog's turn.
struct ResultShowDialog {
    /// The dialog was shown.
    bool Result = false;
    ConfigDialogInFlow ConfigDialogInFlow;
};

/// The keys of the dialogs in the order of their turns.
class ContainerDialogsFlowPriority {
public:
    /// Every key of the list, active or not, by ascending priority.
    void UpdatePriorityList(const std::shared_ptr<ConfigDialogsFlow>& configDialogsFlow) {
        // Cleared before the null check, so that a missing config leaves no keys of an earlier
        // one.
        _priorities.clear();
        if (!configDialogsFlow) return;
        for (const auto& [key, entry] : configDialogsFlow->map) _priorities.push_back(key);
        // Stable, so that equal priorities keep the map's own order: priorities 2, 1, 2 for a, b,
        // c give b, a, c.
        std::ranges::stable_sort(_priorities, [&](const std::string& dialogA, const std::string& dialogB) {
            return ComparePriorities(*configDialogsFlow, dialogA, dialogB) < 0;
        });
    }

    /// Walked by index: the remote value may change, and the list with it, while a dialog is open.
    const std::vector<std::string>& GetKeysWindows() const { return _priorities; }

    // Negative when the first dialog goes before the second: 1 against 3 gives -2. Both keys must
    // be in the map, as the lookups are dereferenced unchecked; the sort passes only keys taken
    // from that same map.
    static int ComparePriorities(const ConfigDialogsFlow& configDialogsFlow, const std::string& dialogA,
                                 const std::string& dialogB) {
        return configDialogsFlow.map.TryGet(dialogA)->priority -
               configDialogsFlow.map.TryGet(dialogB)->priority;
    }

private:
    std::vector<std::string> _priorities;
};

class ExecutorDialogsFlow final : public Owner, public IExecutorDialogsFlow {
public:
    ExecutorDialogsFlow(IProviderShared<ConfigDialogsFlow>& providerValueConfig,
                        IServiceCooldown& serviceCooldown, std::vector<IHandlerShowDialogFlow*> handlers)
        : _providerValueConfig(providerValueConfig), _serviceCooldown(serviceCooldown) {
        // The handlers are not owned and must outlive the executor. Each key is asked for once,
        // here; of two handlers with the same key the later one wins.
        for (IHandlerShowDialogFlow* handler : handlers) _mapHandlers[handler->KeyHandler()] = handler;
    }

    void Initialize() override {
        // The subscription only reports later changes, so the current value is applied by hand
        // right after it.
        _providerValueConfig.OnChanged += {this, &ExecutorDialogsFlow::UpdatePriorityList};
        UpdatePriorityList(_providerValueConfig.Value());
    }

    Task<bool> ExecuteFlow(std::shared_ptr<IContextShowDialogPriority> context) override {
        const auto config = _providerValueConfig.Value();
        // Without a config the run does not count, and a later one may still go ahead. Otherwise
        // it counts even if no dialog is shown in the end, and whether or not execute_once was set
        // at the time.
        if (!config || (config->executeOnce && _executed)) co_return false;
        _executed = true;
        if (!context) context = ContextShowDialogPriority::Empty;

        int countOpenedDialogs = 0;
        const std::vector<std::string>& keys = _containerDialogsFlowPriority.GetKeysWindows();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The key is passed by value: the string in the list may be destroyed by a rebuild
            // while the dialog is open.
            const ResultShowDialog result = co_await TryShowDialog(context, keys[i], countOpenedDialogs);
            if (!result.Result) continue;
            ++countOpenedDialogs;
            // Suppose the second of three dialogs is to be the only one. If the first was shown,
            // the second is passed over and the third still gets its turn; if the first was not,
            // the second is shown and the run ends here.
            if (result.ConfigDialogInFlow.showOnlyThisDialog) break;
        }
        co_return countOpenedDialogs >= 1;
    }

private:
    void UpdatePriorityList(const std::shared_ptr<ConfigDialogsFlow>& config) {
        _containerDialogsFlowPriority.UpdatePriorityList(config);
    }

    /// A single try is used up once it is reached, even if the cooldown then forbids it.
    Task<ResultShowDialog> TryShowDialog(std::shared_ptr<IContextShowDialogPriority> context,
                                         std::string keyDialog, int countOpenedDialogs) {
        const auto config = _providerValueConfig.Value();
        if (!config) co_return ResultShowDialog{};
        // A copy, so the answer carries the settings under which this turn began, even if the
        // remote value changes meanwhile. A key that is no longer listed gets the default entry,
        // which is inactive.
        const ConfigDialogInFlow entry = config->map.GetOr(keyDialog, ConfigDialogInFlow{});
        if (!_mapHandlers.contains(keyDialog) || !entry.active) co_return ResultShowDialog{false, entry};
        if (entry.showOnlyThisDialog && countOpenedDialogs > 0) co_return ResultShowDialog{false, entry};
        // Tested after the handler, the active flag and the only-dialog rule, so a dialog turned
        // away by those keeps its single try for a later run.
        if (entry.showOnce && !_keysWindowsShown.insert(keyDialog).second)
            co_return ResultShowDialog{false, entry};
        if (!_serviceCooldown.IsCooldownReady(keyDialog, TimeSpan::FromHours(entry.cooldownH)))
            co_return ResultShowDialog{false, entry};

        if (!co_await _mapHandlers.at(keyDialog)->ShowDialog(context))
            co_return ResultShowDialog{false, entry};
        // Reached only after a dialog was shown, so a refusal or a failure starts no cooldown. The
        // time counts from the handler's answer, not from the opening.
        _serviceCooldown.UpdateCooldownToNow(keyDialog);
        co_return ResultShowDialog{true, entry};
    }

    IProviderShared<ConfigDialogsFlow>& _providerValueConfig;
    IServiceCooldown& _serviceCooldown;
    std::map<std::string, IHandlerShowDialogFlow*> _mapHandlers;
    // Keys whose single try is used up, shown or not. Only dialogs with show_once get in.
    std::set<std::string> _keysWindowsShown;
    bool _executed = false;
    ContainerDialogsFlowPriority _containerDialogsFlowPriority;
};

class InitializableDialogsFlow final : public IInitializableProject {
public:
    explicit InitializableDialogsFlow(IExecutorDialogsFlow& executor) : _executor(executor) {}

    // Only subscribes and sorts; no dialog is shown at this stage.
    Task<> InitializeProject() override {
        _executor.Initialize();
        return {};
    }

private:
    IExecutorDialogsFlow& _executor;
};

}  // namespace

// Stands in for a null context, so that handlers started through ExecuteFlow need no null check.
const std::shared_ptr<IContextShowDialogPriority> ContextShowDialogPriority::Empty =
    std::make_shared<ContextShowDialogPriority>();

Task<> InitializableShowDialogsFlow::InitializeContext() {
    // Waiting here would hold up the start of the scene until the last dialog had closed.
    _executor.ExecuteFlow().Forget();
    return {};
}

void InstallerDialogsFlowCore::InstallBindings(Container& container) {
    DiExtensions::BindServiceCooldown(container, KeyStorageCooldown::KeySmartState)
        .OnlyFor<ExecutorDialogsFlow>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigDialogsFlow>(container,
                                                                  KeyRemoteConfig::VqDialogSettings);
    container.Bind<ExecutorDialogsFlow>().As<IExecutorDialogsFlow>();
}

void InstallerInitializableDialogsFlow::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableDialogsFlow>(stage);
}

}  // namespace jigsaw::inline features
