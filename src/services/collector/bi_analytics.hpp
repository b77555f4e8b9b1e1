// The client of the maker's own event collector, as the analytics core drives it: settings at any time,
// `Init` once the attribution id is known, then every event through `SendEvent`. It adds the common data to
// each event and delivers it over HTTP at once or later from a queue on disk, and keeps its own session
// events. Its failures are reported through its two log callbacks and never stop the game.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/json.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline app {
class MainThreadDispatcher;
}

namespace jigsaw::inline services::collector {

class BiConfigService;
class BiEvents;
class BiInternalEvents;
class BiSettings;
class ClientFocus;
class EventsFilter;
class EventsReceiveAndSendValidator;
class FinalEventFormHandler;
class HandlerContainer;
class IDataContainer;
class IProperty;
class IRequestEventsSendingOrganizer;
class PropertyContainer;
class PropertyBuilder;
class RequestService;

class IBiAnalytics {
public:
    virtual ~IBiAnalytics() = default;

    /// The standard events' senders; null before `Init`.
    virtual BiEvents* Events() = 0;
    /// Starts the client with the game's state properties, which must outlive it, and the attribution id. A
    /// second call changes nothing.
    virtual IBiAnalytics& Init(std::vector<IProperty*> userProperties, std::string attributionId) = 0;
    /// The remote configuration's text; one that does not read changes nothing.
    virtual IBiAnalytics& SetConfig(std::string_view text) = 0;
    virtual IBiAnalytics& SetAppMetricsId(std::string id) = 0;
    virtual IBiAnalytics& SetIsTest(bool flag) = 0;
    /// An empty group changes nothing.
    virtual IBiAnalytics& SetAbTestGroup(std::string_view group) = 0;
    virtual IBiAnalytics& SetLogFunc(IInternalLogger::FuncLog logFunc) = 0;
    virtual IBiAnalytics& SetExceptionFunc(IInternalLogger::FuncLogException exceptionFunc) = 0;
    /// From any thread; never blocks. On the main thread the event is handed on before the call returns.
    /// Before `Init` it is dropped.
    virtual void SendEvent(std::string_view eventName, const Json& eventData) = 0;
    /// Switches the diagnostic validator, and answers a function that gives its report.
    virtual std::function<std::string()> ActivateEventValidationFunc(bool isActive) = 0;
};

/// Makes the organizer that a test puts in place of the one that the request service builds.
using FactorySendingOrganizer = std::function<std::unique_ptr<IRequestEventsSendingOrganizer>()>;

class BiAnalyticsImp : public IBiAnalytics, public Owner {
public:
    /// Loads the settings asset and applies the default and the stored configuration, and makes sure that
    /// the scene has a main-thread dispatcher.
    BiAnalyticsImp();
    ~BiAnalyticsImp() override;

    BiEvents* Events() override { return _events.get(); }
    IBiAnalytics& Init(std::vector<IProperty*> userProperties, std::string attributionId) override;
    IBiAnalytics& SetConfig(std::string_view text) override;
    IBiAnalytics& SetAppMetricsId(std::string id) override;
    IBiAnalytics& SetIsTest(bool flag) override;
    IBiAnalytics& SetAbTestGroup(std::string_view group) override;
    IBiAnalytics& SetLogFunc(IInternalLogger::FuncLog logFunc) override;
    IBiAnalytics& SetExceptionFunc(IInternalLogger::FuncLogException exceptionFunc) override;
    void SendEvent(std::string_view eventName, const Json& eventData) override;
    std::function<std::string()> ActivateEventValidationFunc(bool isActive) override;

    /// Starts the queue and the sender once more. Nothing of the game calls it.
    void InitializeInternal();
    /// Whether events are taken. Nothing of the game calls it.
    void SetInitStatus(bool flag) { _isInit = flag; }

protected:
    /// For tests: the texts of the events go to what the factory makes, and never to the collector.
    explicit BiAnalyticsImp(FactorySendingOrganizer factorySendingOrganizer);

private:
    void SendOnMainThread(const std::string& eventName, const Json& eventData);

    FactorySendingOrganizer _factorySendingOrganizer;
    std::unique_ptr<BiEvents> _events;
    // Made in this order: the configuration is applied once the logger and the user data exist.
    std::unique_ptr<BiSettings> _settings;
    Handle<MainThreadDispatcher> _mainThreadDispatcher;
    std::unique_ptr<FuncInternalLogger> _internalLogger;
    std::unique_ptr<IDataContainer> _dataContainer;
    std::unique_ptr<BiConfigService> _configService;
    std::unique_ptr<PropertyBuilder> _propertyBuilder;
    std::unique_ptr<EventsFilter> _eventsFilter;
    std::unique_ptr<ClientFocus> _focus;
    std::vector<std::unique_ptr<IProperty>> _systemProperties;
    std::vector<IProperty*> _userProperties;
    std::unique_ptr<PropertyContainer> _systemContainer;
    std::unique_ptr<PropertyContainer> _stateContainer;
    std::unique_ptr<FinalEventFormHandler> _finalEventFormHandler;
    std::unique_ptr<EventsReceiveAndSendValidator> _eventsTestValidator;
    std::unique_ptr<RequestService> _requestService;
    std::unique_ptr<BiInternalEvents> _internalEvents;
    std::unique_ptr<HandlerContainer> _handlerContainer;
    /// Read on whichever thread sends, and set once on the main thread.
    std::atomic<bool> _isInit = false;
};

/// One client for the whole run, with the standard sending side, made on first use, for code that has no
/// container at hand. The game uses the one bound in its container instead, never both.
class BiAnalytics {
public:
    static BiEvents* Events();
    static IBiAnalytics& Init(std::vector<IProperty*> userProperties, std::string attributionId);
    static IBiAnalytics& SetConfig(std::string_view text);
    static IBiAnalytics& SetAppMetricsId(std::string id);
    static IBiAnalytics& SetIsTest(bool flag);
    static IBiAnalytics& SetAbTestGroup(std::string_view group);
    static void SendEvent(std::string_view eventName, const Json& eventData);
    static IBiAnalytics& SetLogFunc(IInternalLogger::FuncLog logFunc);
    static IBiAnalytics& SetExceptionFunc(IInternalLogger::FuncLogException exceptionFunc);
    static std::function<std::string()> ActivateEventValidationFunc(bool isActive);

private:
    static IBiAnalytics& Instance();
};

}  // namespace jigsaw::inline services::collector
