// The entry of the sending side: filters and renames each event, builds the one object that the collector
// receives for it, and hands its text to the sending organizer. Also the sender of the client's own session
// events. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline services::collector {

class EventsFilter;
class EventsReceiveAndSendValidator;
class IInternalLogger;
class IPropertyContainer;

/// Delivers event texts: at once when the collector answers, and otherwise later, in batches, from the queue
/// on disk.
class IRequestEventsSendingOrganizer {
public:
    virtual ~IRequestEventsSendingOrganizer() = default;

    /// Prepares the queue, restores what was in flight when the last run ended, and tries a first batch.
    virtual void Initialize() = 0;
    /// Starts the sending of one text and returns at once.
    virtual void SendEvent(std::string eventJson) = 0;
};

/// Builds the final form: each property container under its key, in order, then "event_data" with the
/// name, the parameters when there are any, and the version when the name has one.
class FinalEventFormHandler {
public:
    /// The containers must outlive the handler.
    explicit FinalEventFormHandler(std::vector<IPropertyContainer*> propertyContainers)
        : _propertyContainers(std::move(propertyContainers)) {}

    /// The same object on every call: turn it into text before the next.
    const Json& ConvertToFinalEventForm(std::string_view eventName, const Json* eventData);

private:
    std::vector<IPropertyContainer*> _propertyContainers;
    Json _cache = Json::Object();
    std::mutex _lockObj;
};

class RequestService {
public:
    RequestService(FinalEventFormHandler& finalEventFormHandler,
                   EventsReceiveAndSendValidator& eventsTestValidator, IInternalLogger& internalLogger,
                   const EventsFilter& eventsFilter,
                   std::unique_ptr<IRequestEventsSendingOrganizer> eventsSendingOrganizer);

    void Initialize();

    /// A name that the filter rejects is dropped.
    void SendEvent(std::string_view eventName, const Json* eventData);
    /// Sends a text built earlier exactly as it was stored, if the filter lets its name through.
    void SendEventCached(std::string_view eventName, std::string_view eventJson);

    std::string HandleEventAndGetJson(std::string_view eventName, const Json* eventData);

private:
    void SendEventInternal(std::string eventJson);

    IInternalLogger& _internalLogger;
    const EventsFilter& _eventsFilter;
    FinalEventFormHandler& _eventHandler;
    EventsReceiveAndSendValidator& _eventsTestValidator;
    std::unique_ptr<IRequestEventsSendingOrganizer> _eventsSendingOrganizer;
};

/// The client's own events.
class BiInternalEvents {
public:
    static constexpr auto FirstLaunchEvent = "first_launch";
    static constexpr auto NewSessionEvent = "new_session";
    static constexpr auto EndSessionEvent = "end_session";

    BiInternalEvents(RequestService& analytics, FinalEventFormHandler& finalEventFormHandler)
        : _analytics(analytics), _finalEventFormHandler(finalEventFormHandler) {}

    void SendFirstLaunch();
    void SendNewSession(bool fromBackground);
    /// The text that `GetEndSessionEvent` gave at the end of the session.
    void SendEndSession(std::string_view eventData);
    /// The whole end_session event as of now, with "session_duration" as a text of digits; neither filtered
    /// nor sent. The same object as every other build.
    const Json& GetEndSessionEvent(std::int64_t playtime);

private:
    RequestService& _analytics;
    FinalEventFormHandler& _finalEventFormHandler;
};

}  // namespace jigsaw::inline services::collector
