#include "features/shell/context_window_flow/executor_context_window_flow.hpp"

#include <optional>

#include "app/values/provider_value_resource.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

class InitializableContextWindowFlow final : public Owner, public IInitializable {
public:
    InitializableContextWindowFlow(IExecutorContextWindowFlow& executor, WindowObject& window)
        : _executor(executor), _window(window) {}

    void Initialize() override {
        WindowSystem::RegisterAction(_window, WindowEvent::OnShowEnd,
                                     {this, [this] {
                                          // An earlier run, if any, keeps its own token.
                                          _cancellationTokenSource.emplace();
                                          _executor.ExecuteFlow(_cancellationTokenSource->Token()).Forget();
                                      }});
        WindowSystem::RegisterAction(_window, WindowEvent::OnHideBegin,
                                     {this, [this] {
                                          if (!_cancellationTokenSource) return;
                                          _cancellationTokenSource->Cancel();
                                          _cancellationTokenSource.reset();
                                      }});
    }

private:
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
        BindValueResource<ConfigContextWindowFlow>(container, _config)
            .WhenInjectedInto<ExecutorContextWindowFlow>();
        container.Bind<InitializableContextWindowFlow>().As<IInitializable>();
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
    for (IHandlerContextWindowFlow* handler : handlers) _mapHandlers[handler->Key()] = handler;
}

Task<bool> ExecutorContextWindowFlow::ExecuteFlow(CancellationToken token) {
    const auto config = _providerValueConfig.Value();
    if (!config) co_return false;

    bool anyShown = false;
    for (const ConfigItemContextWindowFlow& item : config->list) {
        const auto handler = _mapHandlers.find(item.key);
        if (handler == _mapHandlers.end() || !item.active || (item.executeOnlyThisInFlow && anyShown))
            continue;
        if (!co_await handler->second->Execute(token)) continue;

        anyShown = true;
        if (item.executeOnlyThisInFlow) break;
    }
    co_return anyShown;
}

}  // namespace jigsaw::inline features
