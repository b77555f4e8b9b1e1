/*
 * Turns a remote configuration into conversion events, which are sent when their trigger fires and
 * their Lua conditions hold. ProviderEventsConversion keeps the events by trigger and rebuilds
 * them when the configuration changes. ServiceEventConversionTrigger takes a list of them, skips
 * those that may not be sent again, has the conditions run, sends what passes and records it. The
 * id built from template and variant is both what is sent and the key of the sent record, so
 * changing how ids are built loses touch with the records already stored.
 */
#include "services/analytics/conversion/event_conversion.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <stdexcept>

#include "app/support/text_rewriting.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

using RemoteContainerConfigEventsConversion =
    RemoteConfigValueSerializableJson<ContainerConfigEventsConversion>;
JIGSAW_TYPE(RemoteContainerConfigEventsConversion);

// Gives the spelling that goes into event ids. Booleans are capitalized, unlike in Json, and null
// becomes nothing; numbers keep their Json form, so 5 gives "5".
std::string TextOfVariable(const Json& value) {
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    if (value.IsNull()) return "";
    return value.Dump();
}

// Returned by reference for a trigger without events, so it has to outlive the call.
const std::vector<ContainerEventConversion> NoEvents;

}  // namespace

void ConfigEventConversion::Describe(Fields<ConfigEventConversion>& fields) {
    using Self = ConfigEventConversion;
    fields("event_id", &Self::templateId);
    fields("trigger", &Self::trigger);
    fields("conditions", &Self::conditions);
    fields("send_once", &Self::sendOnce);
    // A variant's numbers are what its conditions compare with: counts of levels, sums of revenue. A
    // negative threshold would send the event at once, and one beyond all use never.
    fields("params_variants", &Self::VariablesVariants).Within(0, remote_bounds::MostCount);
}

void ContainerConfigEventsConversion::Describe(Fields<ContainerConfigEventsConversion>& fields) {
    fields("events", &ContainerConfigEventsConversion::events);
}

void StateEventConversion::Describe(Fields<StateEventConversion>& fields) {
    fields("s", &StateEventConversion::sent);
}

std::string ProviderEventsConversion::BuildId(std::string_view templateId,
                                              const ConversionVariant* variables) {
    // Without variables the template is the id, with no replacement tried.
    if (!variables || variables->empty()) return std::string(templateId);
    using PoolReplacements = Pool<OrderedMap<std::string, std::string>, PoolKind::Collection>;
    // The map is borrowed from a pool and goes back once the id, a string of its own, has been
    // built.
    std::shared_ptr<OrderedMap<std::string, std::string>> replacements = PoolReplacements::Spawn();
    for (const auto& [key, value] : *variables) (*replacements)[key] = TextOfVariable(value);
    std::string id = ExtensionsText::ReplaceVariablesInsideBrackets(templateId, *replacements);
    PoolReplacements::Recycle(replacements);
    return id;
}

void ProviderEventsConversion::Initialize() {
    FillMap();
    // The handler ignores the value it is given, as FillMap reads the configuration afresh.
    _config.OnChanged += {this, [this](const ContainerConfigEventsConversion&) { FillMap(); }};
}

// The reference leads into the map itself. A configuration change clears and refills that list, so
// it must not be held or iterated across one.
const std::vector<ContainerEventConversion>& ProviderEventsConversion::GetEventsWithTrigger(
    std::string_view trigger) const {
    const auto found = mapTriggers.find(std::string(trigger));
    return found == mapTriggers.end() ? NoEvents : found->second;
}

void ProviderEventsConversion::FillMap() {
    // Only the lists are emptied and the triggers stay, so one that has left the configuration
    // yields an empty list.
    for (auto& [trigger, events] : mapTriggers) events.clear();
    const ContainerConfigEventsConversion config = _config.Value();
    // The lists are already empty here, so after this throw no trigger has events until a later
    // fill succeeds.
    if (!config.events) throw std::runtime_error("The conversion events' configuration has no \"events\"");
    for (std::size_t index = 0; index < config.events->size(); ++index)
        AddEventsFromConfig((*config.events)[index], index);
}

// Makes one event for each variant: three variants give three events with the same trigger and
// conditions, but each with its own id and variables. Without variants there is a single event.
void ProviderEventsConversion::AddEventsFromConfig(const ConfigEventConversion& config, std::size_t index) {
    std::vector<ContainerEventConversion>& events = mapTriggers[config.trigger];
    // One copy is shared by all the variants. The optional inside keeps missing conditions apart
    // from an empty list, which ExecuteConditions treats differently.
    const auto conditions =
        std::make_shared<const std::optional<std::vector<std::string>>>(config.conditions);
    // Counted from 1, as a reader of the configuration counts.
    const std::string source = fmt::format("{}, event {}", _key, index + 1);
    if (config.VariablesVariants && !config.VariablesVariants->empty()) {
        for (std::size_t place = 0; place < config.VariablesVariants->size(); ++place) {
            const ConversionVariant& variant = (*config.VariablesVariants)[place];
            auto variables = std::make_shared<LuaVariables>();
            // The conditions get the values as Lua values, so that numbers compare as numbers; the
            // text form is only for the id.
            for (const auto& [key, value] : variant) (*variables)[key] = LuaValue(value);
            events.push_back({BuildId(config.templateId, &variant), config.trigger, conditions,
                              config.sendOnce, std::move(variables), source});
        }
    } else {
        events.push_back({config.templateId, config.trigger, conditions, config.sendOnce, nullptr, source});
    }
}

// The stored record decides first. After it, a single refusal is enough, but a handler is asked
// only about ids it says it handles.
bool ServiceEventConversionSent::CanSendEvent(std::string_view eventId) const {
    if (_storage.Get(eventId).sent) return false;
    for (const IHandlerEventConversionSent* handler : _handlers)
        if (handler->CanHandleShouldSendEvent(eventId) && !handler->ShouldSendEvent(eventId)) return false;
    return true;
}

// Also called for events that may repeat. Their record is written too, but Trigger looks at it
// only for those with SendOnce.
void ServiceEventConversionSent::SetEventSent(std::string_view eventId) {
    _storage.Set(eventId, StateEventConversion{.sent = true});
    for (IHandlerEventConversionSent* handler : _handlers)
        if (handler->CanHandleShouldSendEvent(eventId)) handler->SetEventSent(eventId);
}

void ExecutorEventConversion::BuildContextTable(LuaValue message, LuaVariables& context) {
    // The message goes in first, so the builders can see it, and a builder that writes an existing
    // key replaces its value.
    context[std::string(KeyEventConversionLuaVariable::Message)] = std::move(message);
    for (IHandlerBuildEventConversionContext* builder : _builders) builder->Build(context);
}

// All conditions must hold, and they run in order up to the first that fails. An empty list
// passes, an empty condition text fails, and a missing list throws.
bool ExecutorEventConversion::ExecuteConditions(const ContainerEventConversion& event,
                                                const LuaVariables* variables) {
    if (!event.Conditions || !*event.Conditions)
        throw std::runtime_error(fmt::format("The conversion event at {} has no conditions", event.Source));
    static const LuaVariables none;
    const std::vector<std::string>& conditions = **event.Conditions;
    for (std::size_t index = 0; index < conditions.size(); ++index) {
        if (conditions[index].empty()) return false;
        // Tells errors apart by place: the first condition of the third event gives "The condition
        // 1 of", then the configuration key and "event 3".
        const std::string name = fmt::format("The condition {} of {}", index + 1, event.Source);
        if (!_executor.ExecuteExpression<bool>(conditions[index], variables ? *variables : none, name))
            return false;
    }
    return true;
}

// Works through the events in order within one time budget that they all share. The message and
// context are built at most once, and only when some event gets past the sent check, so a trigger
// whose events are all sent costs little.
void ServiceEventConversionTrigger::Trigger(const std::vector<ContainerEventConversion>& events,
                                            const std::function<LuaValue()>& message) {
    std::optional<LuaVariables> context;
    _executor.BoundRuns(Budget);
    // Has to run on the normal path and on a throw alike; otherwise the time bound and this
    // trigger's globals would stay on the shared executor for later runs.
    const auto clean = [&] {
        _executor.BoundRuns(std::nullopt);
        if (!context) return;
        for (const auto& [key, value] : *context) _executor.SetGlobal(key, {});
        _executor.CleanExecutor();
    };
    try {
        for (std::size_t index = 0; index < events.size(); ++index) {
            const ContainerEventConversion& event = events[index];
            if (_executor.IsPastBound()) {
                // Counts the current event among the waiting: stopping at index 3 of 5 reports 2
                // of 5.
                ReportOutOfBudget(event.Trigger, events.size() - index, events.size());
                break;
            }
            if (event.SendOnce && !_serviceSent.CanSendEvent(event.Id)) continue;
            if (!context) {
                context.emplace();
                _executor.BuildContextTable(message(), *context);
                // Set as globals once for all the events here, whereas each event's own variables
                // are passed with its conditions.
                for (const auto& [key, value] : *context) _executor.SetGlobal(key, value);
            }
            ExecuteEventConversion(event);
            // The event whose run the bound ended waits too, also when it is the last.
            if (_executor.WasCutShort()) {
                ReportOutOfBudget(event.Trigger, events.size() - index, events.size());
                break;
            }
        }
    } catch (...) {
        clean();
        throw;
    }
    clean();
}

void ServiceEventConversionTrigger::ReportOutOfBudget(const std::string& trigger, std::size_t waiting,
                                                      std::size_t events) {
    // The set remembers the triggers already reported, so each is warned about once in this
    // object's life, however often it runs out.
    if (!_outOfBudget.insert(trigger).second) return;
    Log::Warning(
        fmt::format("The conversion trigger {} ran out of its {} ms: {} of its {} events wait for the next",
                    trigger, Budget.count(), waiting, events));
}

void ServiceEventConversionTrigger::ExecuteEventConversion(const ContainerEventConversion& event) {
    if (!_executor.ExecuteConditions(event, event.Variables.get())) return;
    // Sent before it is recorded: if sending throws, the event stays unrecorded and can be tried
    // at the next trigger.
    _serviceAnalyticEvents.SendEvent(EventAnalyticConversion{event.Id});
    _serviceSent.SetEventSent(event.Id);
}

// The same key binds the remote value and is handed to the provider. The start-up step is bound
// separately, so binding this alone does not arrange for the map to be filled.
void DiExtensionsEventConversion::BindEventConversionCore(Container& container,
                                                          std::string_view keyRemoteConfig) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigEventsConversion>(container, keyRemoteConfig);
    container.Bind<ProviderEventsConversion>().As<IProviderEventsConversion>().WithArguments(
        std::string(keyRemoteConfig));
    container.Bind<ExecutorEventConversion>().As<IExecutorEventConversion>();
    ExtensionsStorageState::BindStorageStateInFile<StateEventConversion>(container,
                                                                         KeyStorageEventConversion::FileName);
    container.Bind<ServiceEventConversionSent>().As<IServiceEventConversionSent>();
    container.Bind<ServiceEventConversionTrigger>().As<IServiceEventConversionTrigger>();
}

void DiExtensionsEventConversion::BindInitializableEventConversion(Container& container) {
    DiExtensions::BindInitializableProject<InitializableEventsConversion>(container);
}

// The configuration key is chosen here; the core bindings work with whichever key they are given.
void InstallerAnalyticsEventConversion::InstallBindings(Container& container) {
    DiExtensionsEventConversion::BindEventConversionCore(container, KeyRemoteConfig::VqAttributionConfig);
}

void InstallerInitializableEventConversion::InstallBindings(Container& container) {
    DiExtensionsEventConversion::BindInitializableEventConversion(container);
}

}  // namespace jigsaw::inline services
