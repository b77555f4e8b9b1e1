/*
 * Builds the event client in two stages and guards the way into it. The constructor makes what the
 * settings calls need, so configuration, ids and log callbacks can be set before the start; `Init`
 * then makes the properties, the request service and the session handlers, and opens the gate
 * `_isInit`. Events pass that gate on the calling thread, move to the main thread if needed, and
 * go to the request service. The static class at the end forwards to one shared client.
 */
#include "services/collector/bi_analytics.hpp"

#include <concepts>

#include "app/startup/main_thread_dispatcher.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/workers.hpp"
#include "services/collector/bi_events.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/events_validator.hpp"
#include "services/collector/request_service.hpp"
#include "services/collector/sessions.hpp"
#include "services/collector/system_properties.hpp"

namespace jigsaw::inline services::collector {
namespace {

struct ObjectExtension {
    /// A new object named after the component's class, carrying a new one of it.
    template <std::derived_from<Component> T>
    static T& CreateEngineObject() {
        return SceneObject::Create(TypeName<T>()).template AddComponent<T>();
    }
};

/// The client hands no work to it; its line-file backups would.
MainThreadDispatcher& FindOrCreateDispatcher() {
    // A dispatcher already in the scene is reused, so that a second one is not made beside it.
    if (MainThreadDispatcher::Exists()) return MainThreadDispatcher::Instance();
    return ObjectExtension::CreateEngineObject<MainThreadDispatcher>();
}

struct TheClient {
    BiAnalyticsImp client;
};

}  // namespace

// The empty factory makes `Init` pass a null organizer to the request service, which then builds
// its own.
BiAnalyticsImp::BiAnalyticsImp() : BiAnalyticsImp(FactorySendingOrganizer()) {}

BiAnalyticsImp::BiAnalyticsImp(FactorySendingOrganizer factorySendingOrganizer)
    : _factorySendingOrganizer(std::move(factorySendingOrganizer)),
      _settings(std::make_unique<BiSettings>(*Assets::Load<const BiSettings>(BiSettings::Address))),
      _mainThreadDispatcher(&FindOrCreateDispatcher()),
      _internalLogger(std::make_unique<FuncInternalLogger>()),
      _dataContainer(std::make_unique<InternalDataContainer>()),
      _configService(std::make_unique<BiConfigService>(*_settings, *_dataContainer, *_internalLogger)),
      _propertyBuilder(std::make_unique<PropertyBuilder>(*_settings, *_dataContainer, *_internalLogger)),
      _eventsFilter(std::make_unique<EventsFilter>(*_settings, *_internalLogger)) {}

// Defined here because the header merely declares the classes that the `unique_ptr` members own,
// and deleting them needs their full definitions.
BiAnalyticsImp::~BiAnalyticsImp() = default;

IBiAnalytics& BiAnalyticsImp::Init(std::vector<IProperty*> userProperties, std::string attributionId) {
    if (_isInit) return *this;
    // Stored before the properties and services below are built, as they are given the same data
    // container.
    _dataContainer->SetString("AttributionId", std::move(attributionId));
    _dataContainer->Save();

    // Made first: the system properties and, further down, the handler container both take a
    // reference to it.
    _focus = std::make_unique<ClientFocus>();
    _systemProperties = _propertyBuilder->BuildSystemProperties(*_focus);
    // Plain pointers for the container; `_systemProperties` keeps the ownership. The game's own
    // properties are not owned at all.
    std::vector<IProperty*> system;
    for (const auto& property : _systemProperties) system.push_back(property.get());
    _userProperties = std::move(userProperties);
    _systemContainer = std::make_unique<PropertyContainer>(BiContainerKeys::System, std::move(system),
                                                           _internalLogger.get());
    _stateContainer =
        std::make_unique<PropertyContainer>(BiContainerKeys::State, _userProperties, _internalLogger.get());
    _finalEventFormHandler = std::make_unique<FinalEventFormHandler>(
        std::vector<IPropertyContainer*>{_systemContainer.get(), _stateContainer.get()});

    // The senders get this client itself, so what they send through it is dropped until `_isInit`
    // is set below.
    _events = std::make_unique<BiEvents>(*this);
    _eventsTestValidator = std::make_unique<EventsReceiveAndSendValidator>(*_dataContainer);
    _requestService = std::make_unique<RequestService>(
        *_dataContainer, *_settings, *_finalEventFormHandler, *_eventsTestValidator, *_internalLogger,
        *_eventsFilter, _factorySendingOrganizer ? _factorySendingOrganizer() : nullptr);
    _internalEvents = std::make_unique<BiInternalEvents>(*_requestService, *_finalEventFormHandler);
    _handlerContainer =
        std::make_unique<HandlerContainer>(*_settings, *_dataContainer, *_internalEvents, *_focus);
    _requestService->Initialize();
    // Set after `Initialize` has returned, so a thread that sees the flag set finds the request
    // service complete. If anything above throws, the flag stays down and events go on being
    // dropped.
    _isInit = true;
    // The session handlers fire once the sender is running, and before they start to follow
    // changes of focus.
    _handlerContainer->FireEvents(true);
    _handlerContainer->SubscribeFocus();
    return *this;
}

void BiAnalyticsImp::InitializeInternal() {
    // Before `Init` there is no request service, and the call does nothing.
    if (_requestService) _requestService->Initialize();
}

IBiAnalytics& BiAnalyticsImp::SetConfig(std::string_view text) {
    _configService->SetConfig(text);
    // The filter was built on the same settings, so it is refreshed after they may have changed.
    // Both objects exist from the constructor on, which lets this run before `Init`.
    _eventsFilter->Update();
    return *this;
}

IBiAnalytics& BiAnalyticsImp::SetAppMetricsId(std::string id) {
    _dataContainer->SetString("AppMetricsId", std::move(id));
    _dataContainer->Save();
    return *this;
}

IBiAnalytics& BiAnalyticsImp::SetIsTest(bool flag) {
    _dataContainer->SetBool("IsTest", flag);
    _dataContainer->Save();
    return *this;
}

IBiAnalytics& BiAnalyticsImp::SetAbTestGroup(std::string_view group) {
    if (group.empty()) return *this;
    _dataContainer->SetString("AbTestGroup", std::string(group));
    _dataContainer->Save();
    return *this;
}

IBiAnalytics& BiAnalyticsImp::SetLogFunc(IInternalLogger::FuncLog logFunc) {
    _internalLogger->SetupLog(std::move(logFunc));
    return *this;
}

IBiAnalytics& BiAnalyticsImp::SetExceptionFunc(IInternalLogger::FuncLogException exceptionFunc) {
    _internalLogger->SetupException(std::move(exceptionFunc));
    return *this;
}

void BiAnalyticsImp::SendEvent(std::string_view eventName, const Json& eventData) {
    // An event sent before the start is dropped, even when the start comes before its turn on the main
    // thread.
    if (!_isInit) return;
    if (IsMainThread()) return SendOnMainThread(std::string(eventName), eventData);
    // The task may run after the caller's arguments are gone, so it carries copies of the name and
    // the data. It also carries the client's lifetime, because the client may be destroyed while
    // the task waits.
    PostToMain([this, lifetime = GetLifetime(), eventName = std::string(eventName), eventData] {
        if (!lifetime.HasEnded()) SendOnMainThread(eventName, eventData);
    });
}

void BiAnalyticsImp::SendOnMainThread(const std::string& eventName, const Json& eventData) {
    // The event is lost, and the next one goes on as usual.
    Guarded([&] { _requestService->SendEvent(eventName, &eventData); });
}

std::function<std::string()> BiAnalyticsImp::ActivateEventValidationFunc(bool isActive) {
    _dataContainer->SetBool("TestValidatorEnabled", isActive);
    // Before `Init` there is no validator to switch, and just the stored flag changes.
    if (_eventsTestValidator) _eventsTestValidator->SetEnabled(isActive);
    // The function may outlive the client, so the lifetime is tested before any member is touched.
    // The validator is looked up at each call: a function taken before `Init` gives the fallback
    // message at first and can give real reports later.
    return [this, lifetime = GetLifetime()]() -> std::string {
        std::string info;
        if (!lifetime.HasEnded() && _eventsTestValidator)
            info = _eventsTestValidator->GetCurrentValidationInfo();
        return info.empty() ? "Cannot get events validation info: BI not initialized." : info;
    };
}

IBiAnalytics& BiAnalytics::Instance() {
    // The client is made on first use, so whichever forwarding call below comes first also loads
    // the settings and finds or makes the dispatcher.
    return EngineLocal<TheClient>().client;
}

BiEvents* BiAnalytics::Events() {
    return Instance().Events();
}

IBiAnalytics& BiAnalytics::Init(std::vector<IProperty*> userProperties, std::string attributionId) {
    return Instance().Init(std::move(userProperties), std::move(attributionId));
}

IBiAnalytics& BiAnalytics::SetConfig(std::string_view text) {
    return Instance().SetConfig(text);
}

IBiAnalytics& BiAnalytics::SetAppMetricsId(std::string id) {
    return Instance().SetAppMetricsId(std::move(id));
}

IBiAnalytics& BiAnalytics::SetIsTest(bool flag) {
    return Instance().SetIsTest(flag);
}

IBiAnalytics& BiAnalytics::SetAbTestGroup(std::string_view group) {
    return Instance().SetAbTestGroup(group);
}

void BiAnalytics::SendEvent(std::string_view eventName, const Json& eventData) {
    Instance().SendEvent(eventName, eventData);
}

IBiAnalytics& BiAnalytics::SetLogFunc(IInternalLogger::FuncLog logFunc) {
    return Instance().SetLogFunc(std::move(logFunc));
}

IBiAnalytics& BiAnalytics::SetExceptionFunc(IInternalLogger::FuncLogException exceptionFunc) {
    return Instance().SetExceptionFunc(std::move(exceptionFunc));
}

std::function<std::string()> BiAnalytics::ActivateEventValidationFunc(bool isActive) {
    return Instance().ActivateEventValidationFunc(isActive);
}

}  // namespace jigsaw::inline services::collector
