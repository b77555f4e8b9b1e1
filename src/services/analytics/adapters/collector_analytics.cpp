/*
 * Starts the event collector's client and passes it settings from the rest of the game. The client
 * starts only after the attribution service has answered the id request, while settings may reach
 * it earlier. The steps for the test switch, config and A/B group subscribe in their constructors
 * and push the current value when they run. The start-up steps do not wait for the ids they
 * request.
 */
#include "services/analytics/adapters/collector_analytics.hpp"

#include "platform/analytics/event_collector.hpp"
#include "remote_config/bind_remote_value.hpp"

namespace jigsaw::inline services {

Task<> ServiceBiAnalytics::Initialize() {
    const std::optional<std::string> attributionId = co_await _serviceAttribution.RequestUserId();
    // The client's own messages are for a debugger; the game's log keeps to its own.
    _biAnalytics.SetLogFunc([](collector::LogTag, std::string_view) {});
    _biAnalytics.SetExceptionFunc([](collector::LogTag, const std::exception_ptr&) {});
    // Without an attribution id the client still starts, with an empty text in its place.
    _biAnalytics.Init(_properties, attributionId.value_or(""));
    _isInitialized = true;
}

void ServiceBiAnalytics::SetConfig(const std::string& config) {
    if (config.empty() || _cachedConfig == config) return;
    _cachedConfig = config;
    _biAnalytics.SetConfig(config);
}

void ServiceBiAnalytics::SetAbTestGroup(const std::string& abTestGroup) {
    // Nothing has been cached at first, so the first group is passed on even if empty; only a
    // repeat is dropped. SetConfig, by contrast, refuses an empty text itself.
    if (_cachedAbTestGroup == abTestGroup) return;
    _cachedAbTestGroup = abTestGroup;
    _biAnalytics.SetAbTestGroup(abTestGroup);
}

Task<> InitializableBi::InitializeProject() {
    _serviceBiAnalytics.Initialize().Forget();
    return {};
}

Task<> InitializableBiPropertyMetricsId::InitializeProject() {
    PassDeviceId().Forget();
    return {};
}

Task<> InitializableBiPropertyMetricsId::PassDeviceId() {
    const std::optional<std::string> id = co_await _providerDeviceId.RequestDeviceId();
    // A missing device id is passed as an empty text.
    _property.SetMetricsId(id.value_or(""));
}

InitializableBiPropertyIsTest::InitializableBiPropertyIsTest(IProviderValue<bool>& source,
                                                             IBiPropertyIsTest& property)
    : _source(source), _property(property) {
    _source.OnChanged += {this, &InitializableBiPropertyIsTest::Update};
}

Task<> InitializableBiPropertyIsTest::InitializeProject() {
    // The argument is ignored: Update reads the source itself, so this true does not switch the
    // test mode on.
    Update(true);
    return {};
}

InitializableBiPropertyConfig::InitializableBiPropertyConfig(IProviderValue<std::string>& source,
                                                             IBiPropertyConfig& property)
    : _source(source), _property(property) {
    // Subscribed from construction on, so a config that arrives before the start-up step runs is
    // passed at once.
    _source.OnChanged += {this, &InitializableBiPropertyConfig::Update};
}

Task<> InitializableBiPropertyConfig::InitializeProject() {
    // The empty argument only fits the event's signature; Update reads the source.
    Update({});
    return {};
}

void InitializableBiPropertyConfig::Update(const std::string&) {
    const std::string config = _source.Value();
    if (!config.empty()) _property.SetConfig(config);
}

InitializableBiPropertyAbTestGroup::InitializableBiPropertyAbTestGroup(IProviderValue<std::string>& source,
                                                                       IBiPropertyAbTestGroup& property)
    : _source(source), _property(property) {
    _source.OnChanged += {this, &InitializableBiPropertyAbTestGroup::Update};
}

Task<> InitializableBiPropertyAbTestGroup::InitializeProject() {
    Update({});
    return {};
}

void InitializableBiPropertyAbTestGroup::Update(const std::string&) {
    const std::string group = _source.Value();
    // An empty group is stopped here because SetAbTestGroup would pass it on. A group that becomes
    // empty later thus leaves the client with the previous one.
    if (!group.empty()) _property.SetAbTestGroup(group);
}

void InstallerBi::InstallBindings(Container& container) {
    // Bound whatever the address: a request that names the stand-in's own scheme finds it.
    container.Bind<EventCollectorStandIn>().NonLazy();
    container.Bind<collector::BiAnalyticsImp>().As<collector::IBiAnalytics>();
    // One binding answers for the service and its property interfaces, so the start and the
    // settings go through the same class.
    container.Bind<ServiceBiAnalytics>()
        .As<IServiceBiAnalytics, IBiPropertyAbTestGroup, IBiPropertyMetricsId, IBiPropertyConfig,
            IBiPropertyIsTest>();
}

void InstallerInitializableBi::InstallBindings(Container& container) {
    // Binds only the step that starts the client; the steps that pass settings are not bound here.
    DiExtensions::BindInitializableProject<InitializableBi>(container);
}

}  // namespace jigsaw::inline services
