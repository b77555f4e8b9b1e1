// Analytics events that exist only in remote configuration: each fires on a bus record when its Lua
// conditions hold. See docs/analytics.md.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua/executor_script_lua.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/container.hpp"
#include "engine/di/installer.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/json.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/conversion/handler_build_event_conversion_context.hpp"
#include "services/analytics/conversion/handler_event_conversion_sent.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

struct KeyStorageEventConversion {
    static constexpr std::string_view FileName = "storage/analytics/event_conversion/event_conversion";
};

struct KeyEventConversionLuaVariable {
    static constexpr std::string_view Message = "message";
};

/// The bus records that conversion events can be triggered by.
struct KeyAnalyticEventConversion {
    static constexpr std::string_view EventLevelCompleted = "EventLevelCompleted";
    static constexpr std::string_view EventAdRevenue = "EventAdRevenue";
};

using ConversionVariant = OrderedMap<std::string, Json>;

/// One configured entry. "{name}" in the id is filled from each variant, which also gives the conditions
/// their variables.
struct ConfigEventConversion {
    std::string templateId;
    std::string trigger;
    /// Missing is a fault of the configuration, found when the conditions are run.
    std::optional<std::vector<std::string>> conditions;
    bool sendOnce = false;
    std::optional<std::vector<ConversionVariant>> VariablesVariants;

    static void Describe(Fields<ConfigEventConversion>& fields);
};

struct ContainerConfigEventsConversion {
    std::optional<std::vector<ConfigEventConversion>> events;

    static void Describe(Fields<ContainerConfigEventsConversion>& fields);
};

/// One event of the registry.
struct ContainerEventConversion {
    std::string Id;
    std::string Trigger;
    std::shared_ptr<const std::optional<std::vector<std::string>>> Conditions;
    bool SendOnce = false;
    /// The variant's values as the conditions see them; null without variants.
    std::shared_ptr<const LuaVariables> Variables;
    /// Where the configuration holds it, by the remote key and the place of the entry, such as
    /// "vq_attribution_config, event 2": what the log names it by, since its id is made of remote text. The
    /// variants of an entry share its conditions, and so the faults of each: thousands of them are one cause.
    std::string Source;
};

class IProviderEventsConversion {
public:
    virtual ~IProviderEventsConversion() = default;
    virtual void Initialize() = 0;
    /// The registry's own list; empty for an unknown trigger. Not to be kept.
    virtual const std::vector<ContainerEventConversion>& GetEventsWithTrigger(
        std::string_view trigger) const = 0;
};

/// Follows the configuration: each change refills the lists in place.
class ProviderEventsConversion final : public IProviderEventsConversion, public Owner {
public:
    /// `key` is the remote value's, for the events' `Source`.
    ProviderEventsConversion(IProviderValue<ContainerConfigEventsConversion>& config, std::string key)
        : _config(config), _key(std::move(key)) {}

    void Initialize() override;
    const std::vector<ContainerEventConversion>& GetEventsWithTrigger(
        std::string_view trigger) const override;

private:
    void FillMap();
    void AddEventsFromConfig(const ConfigEventConversion& config, std::size_t index);
    /// "{name}" replaced by the variable's text; a name without one stays as it is.
    static std::string BuildId(std::string_view templateId, const ConversionVariant* variables);

    IProviderValue<ContainerConfigEventsConversion>& _config;
    std::string _key;
    OrderedMap<std::string, std::vector<ContainerEventConversion>> mapTriggers;
};

class InitializableEventsConversion final : public IInitializableProject {
public:
    explicit InitializableEventsConversion(IProviderEventsConversion& provider) : _provider(provider) {}

    Task<> InitializeProject() override {
        _provider.Initialize();
        return {};
    }

private:
    IProviderEventsConversion& _provider;
};

struct StateEventConversion {
    bool sent = false;

    static void Describe(Fields<StateEventConversion>& fields);
};

class IServiceEventConversionSent {
public:
    virtual ~IServiceEventConversionSent() = default;
    virtual bool CanSendEvent(std::string_view eventId) const = 0;
    virtual void SetEventSent(std::string_view eventId) = 0;
};

class ServiceEventConversionSent final : public IServiceEventConversionSent {
public:
    ServiceEventConversionSent(IStorage<StateEventConversion>& storage,
                               std::vector<IHandlerEventConversionSent*> handlers)
        : _storage(storage), _handlers(std::move(handlers)) {}

    bool CanSendEvent(std::string_view eventId) const override;
    void SetEventSent(std::string_view eventId) override;

private:
    IStorage<StateEventConversion>& _storage;
    std::vector<IHandlerEventConversionSent*> _handlers;
};

class IExecutorEventConversion {
public:
    virtual ~IExecutorEventConversion() = default;
    virtual void BuildContextTable(LuaValue message, LuaVariables& context) = 0;
    /// Throws for a missing list and for a result that is not a boolean, naming the event by its `Source`.
    virtual bool ExecuteConditions(const ContainerEventConversion& event, const LuaVariables* variables) = 0;
    virtual void CleanExecutor() = 0;
    virtual void SetGlobal(const std::string& key, const LuaValue& value) = 0;
    /// As `IExecutorScriptLua::BoundRuns`.
    virtual void BoundRuns(std::optional<std::chrono::steady_clock::duration> within) = 0;
    /// As `IExecutorScriptLua::IsPastBound`.
    virtual bool IsPastBound() const = 0;
    /// As `IExecutorScriptLua::WasCutShort`.
    virtual bool WasCutShort() const = 0;
};

class ExecutorEventConversion final : public IExecutorEventConversion {
public:
    ExecutorEventConversion(IExecutorScriptLua& executor,
                            std::vector<IHandlerBuildEventConversionContext*> builders)
        : _executor(executor), _builders(std::move(builders)) {}

    void BuildContextTable(LuaValue message, LuaVariables& context) override;
    bool ExecuteConditions(const ContainerEventConversion& event, const LuaVariables* variables) override;
    void CleanExecutor() override { _executor.CollectGarbadge(); }
    void SetGlobal(const std::string& key, const LuaValue& value) override {
        _executor.SetGlobalVariable(key, value);
    }
    void BoundRuns(std::optional<std::chrono::steady_clock::duration> within) override {
        _executor.BoundRuns(within);
    }
    bool IsPastBound() const override { return _executor.IsPastBound(); }
    bool WasCutShort() const override { return _executor.WasCutShort(); }

private:
    IExecutorScriptLua& _executor;
    std::vector<IHandlerBuildEventConversionContext*> _builders;
};

/// A conversion event: an id alone, which each service's table treats by its conversion rules.
struct EventAnalyticConversion {
    std::string EventId;

    void BuildEvent(IContainerEventParams& event) const { event.SetConversion(true); }
};

class IServiceEventConversionTrigger {
public:
    virtual ~IServiceEventConversionTrigger() = default;

    /// What the conditions of one message may take together, so that no list of them holds a frame. Those not
    /// yet looked at then wait for the next message, and the log hears of each trigger that runs out once, as
    /// a warning: a busy machine may run out too.
    static constexpr std::chrono::milliseconds Budget{250};

    /// Sends those of `events` that may still go out and whose conditions hold for `message`.
    template <class TMessage>
    void TriggerEventConversion(const std::vector<ContainerEventConversion>& events,
                                const TMessage& message) {
        Trigger(events, [&message] { return LuaValue(message); });
    }

protected:
    virtual void Trigger(const std::vector<ContainerEventConversion>& events,
                         const std::function<LuaValue()>& message) = 0;
};

class ServiceEventConversionTrigger final : public IServiceEventConversionTrigger {
public:
    ServiceEventConversionTrigger(IExecutorEventConversion& executor,
                                  IServiceAnalyticEvents& serviceAnalyticEvents,
                                  IServiceEventConversionSent& serviceSent)
        : _executor(executor), _serviceAnalyticEvents(serviceAnalyticEvents), _serviceSent(serviceSent) {}

private:
    void Trigger(const std::vector<ContainerEventConversion>& events,
                 const std::function<LuaValue()>& message) override;
    void ExecuteEventConversion(const ContainerEventConversion& event);
    /// Tells the log, once for each trigger, that its bound left `waiting` of `events` for the next message.
    void ReportOutOfBudget(const std::string& trigger, std::size_t waiting, std::size_t events);

    IExecutorEventConversion& _executor;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceEventConversionSent& _serviceSent;
    std::set<std::string> _outOfBudget;
};

struct ConfigHandlerEventConversion {
    std::string KeyMessage;
    std::string KeyTrigger;
};

/// Runs the trigger's events on each record of type `T` under its key.
template <class T>
class HandlerEventConversionMessage final : public IInitializable {
public:
    HandlerEventConversionMessage(IEventBus& eventBus, IProviderEventsConversion& provider,
                                  IServiceEventConversionTrigger& trigger,
                                  ConfigHandlerEventConversion config)
        : _eventBus(eventBus), _provider(provider), _trigger(trigger), _config(std::move(config)) {}

    void Initialize() override {
        _eventBus.Register<T>(_config.KeyMessage, [this](const T& message) { OnTriggeredMessage(message); });
    }

private:
    void OnTriggeredMessage(const T& message) {
        try {
            _trigger.TriggerEventConversion(GetEventsToTrigger(), message);
        } catch (...) {
            RirEreruv::Exception(std::current_exception());
        }
    }

    const std::vector<ContainerEventConversion>& GetEventsToTrigger() const {
        return _provider.GetEventsWithTrigger(_config.KeyTrigger);
    }

    IEventBus& _eventBus;
    IProviderEventsConversion& _provider;
    IServiceEventConversionTrigger& _trigger;
    ConfigHandlerEventConversion _config;
};

/// The bindings of the conversion events, each one instance per container. The context handlers' binder is
/// in handler_build_event_conversion_context.hpp.
namespace DiExtensionsEventConversion {

/// The events' remote configuration under `keyRemoteConfig`, their provider, executor, saved state and
/// trigger.
void BindEventConversionCore(Container& container, std::string_view keyRemoteConfig);
void BindInitializableEventConversion(Container& container);

template <class T>
void BindEventConversionHandlerMessage(Container& container, ConfigHandlerEventConversion config) {
    container.Bind<HandlerEventConversionMessage<T>>().template As<IInitializable>().WithArguments(
        std::move(config));
}

/// A handler for records of `T` whose key and trigger are both `key`.
template <class T>
void BindEventConversionHandlerMessage(Container& container, std::string_view key) {
    BindEventConversionHandlerMessage<T>(container,
                                         ConfigHandlerEventConversion{std::string(key), std::string(key)});
}

}  // namespace DiExtensionsEventConversion

struct InstallerAnalyticsEventConversion : FeatureInstaller<InstallerAnalyticsEventConversion> {
    void InstallBindings(Container& container);
};

struct InstallerInitializableEventConversion : FeatureInstaller<InstallerInitializableEventConversion> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline services
