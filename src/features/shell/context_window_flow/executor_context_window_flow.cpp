/*
 * Runs a configured list of handlers, one after another, when a window has finished showing, and
 * cancels the run when that window begins to hide. `InitializableContextWindowFlow` ties the run
 * to the window system's events and owns the cancellation; `ExecutorContextWindowFlow` walks the
 * list and finds the handler for each key. Handlers report whether they showed something, and that
 * count decides which later items may still run.
 */
#include "features/shell/context_window_flow/executor_context_window_flow.hpp"

#include <optional>

#include "app/values/provider_value_resource.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

/// Listens to the show and hide of every window, and runs the flow for its own.
class InitializableContextWindowFlow final : public Owner, public IInitializable, public IDisposable {
public:
    InitializableContextWindowFlow(IExecutorContextWindowFlow& executor, WindowObject& window)
        : _executor(executor), _window(window) {}

    void Initialize() override {
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (!events) return;
        events->Register(WindowEvent::OnShowEnd, _onShowEnd);
        events->Register(WindowEvent::OnHideBegin, _onHideBegin);
    }

    void Dispose() override {
        // Fetched anew instead of kept from `Initialize`, so a window system that no longer has
        // its events is simply passed over.
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (!events) return;
        events->UnRegister(WindowEvent::OnShowEnd, _onShowEnd);
        events->UnRegister(WindowEvent::OnHideBegin, _onHideBegin);
    }

private:
    void OnShowEnd(WindowObject& window) {
        if (&window != &_window) return;
        // An earlier run, if any, keeps its own token.
        _cancellationTokenSource.emplace();
        // Not awaited: the callback returns at once and the flow goes on by itself. The token is
        // the link through which a later hide reaches it.
        _executor.ExecuteFlow(_cancellationTokenSource->Token()).Forget();
    }

    void OnHideBegin(WindowObject& window) {
        // There is no source if the window hides before its showing has ended, or if a hide was
        // already handled, since the source is cleared below. Both cases do nothing.
        if (&window != &_window || !_cancellationTokenSource) return;
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }

    // Both callbacks are members so that `Dispose` unregisters the very ones that `Initialize`
    // registered.
    const Callback<WindowObject&> _onShowEnd{this, &InitializableContextWindowFlow::OnShowEnd};
    const Callback<WindowObject&> _onHideBegin{this, &InitializableContextWindowFlow::OnHideBegin};
    IExecutorContextWindowFlow& _executor;
    WindowObject& _window;
    /// The source of the current run, or none.
    std::optional<CancellationSource> _cancellationTokenSource;
};

class InstallerContextWindowFlow final : public Installer {
public:
    static void Describe(Fields<InstallerContextWindowFlow>& fields) {
        fields("config", &InstallerContextWindowFlow::_config).Required();
    }

    void InstallBindings(Container& container) override {
        ExtensionsContainer::BindValueResource<ConfigContextWindowFlow>(container, _config)
            .OnlyFor<ExecutorContextWindowFlow>();
        container.Bind<InitializableContextWindowFlow>().As<IInitializable, IDisposable>();
        container.Bind<ExecutorContextWindowFlow>().As<IExecutorContextWindowFlow>();
    }

private:
    Resource _config;
};

JIGSAW_TYPE(InstallerContextWindowFlow);

}  // namespace

JIGSAW_TYPE(ConfigContextWindowFlow);

void ConfigItemContextWindowFlow::Describe(Fields<ConfigItemContextWindowFlow>& fields) {
    fields("key", &ConfigItemContextWindowFlow::key).Required();
    fields("active", &ConfigItemContextWindowFlow::active);
    fields("executeOnlyThisInFlow", &ConfigItemContextWindowFlow::executeOnlyThisInFlow);
}

void ConfigContextWindowFlow::Describe(Fields<ConfigContextWindowFlow>& fields) {
    fields("list", &ConfigContextWindowFlow::list);
}

ExecutorContextWindowFlow::ExecutorContextWindowFlow(
    IProviderShared<ConfigContextWindowFlow>& providerValueConfig,
    std::vector<IHandlerContextWindowFlow*> handlers)
    : _providerValueConfig(providerValueConfig) {
    // If two handlers have the same key, the later one in the list replaces the earlier. The
    // pointers are stored as given, so none may be null and the handlers must outlive this
    // executor.
    for (IHandlerContextWindowFlow* handler : handlers) _mapHandlers[handler->Key()] = handler;
}

Task<bool> ExecutorContextWindowFlow::ExecuteFlow(CancellationToken token) {
    const auto config = _providerValueConfig.Value();
    // A missing configuration counts as a flow that showed nothing.
    if (!config) co_return false;

    int countShown = 0;
    // Take the items A, B and C, where B has `executeOnlyThisInFlow`. If A shows something, the
    // count is 1, `GetResult` skips B, and C still gets its turn. If A shows nothing, B may run,
    // and if it shows something the loop ends before C.
    for (const ConfigItemContextWindowFlow& item : config->list) {
        const ResultShowContextFlowWindow result = co_await GetResult(item, countShown, token);
        if (!result.Result) continue;
        ++countShown;
        if (item.executeOnlyThisInFlow) break;
    }
    co_return countShown > 0;
}

// The item is taken by value, so the coroutine has its own copy during the wait and can move it
// into the result.
Task<ResultShowContextFlowWindow> ExecutorContextWindowFlow::GetResult(ConfigItemContextWindowFlow item,
                                                                       int countShown,
                                                                       CancellationToken token) {
    const auto handler = _mapHandlers.find(item.Key());
    // An item is passed over without running anything if its key has no handler, if it is
    // inactive, or if it must be alone and something was already shown. That is not an error: the
    // caller sees a false result and goes on to the next item.
    if (handler == _mapHandlers.end() || !item.active || (item.executeOnlyThisInFlow && countShown > 0))
        co_return ResultShowContextFlowWindow{false, std::move(item)};
    const bool shown = co_await handler->second->Execute(token);
    co_return ResultShowContextFlowWindow{shown, std::move(item)};
}

}  // namespace jigsaw::inline features
