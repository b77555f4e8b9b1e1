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
#include "services/collector/properties.hpp"

namespace jigsaw::inline services::collector {

class BiSettings;
class EventsFilter;
class EventsReceiveAndSendValidator;
class IDataContainer;
class IInternalLogger;
class IPropertyContainer;
class RequestAdapter;
class RequestEventsBatchFactory;
class RequestEventsQueueProvider;
class RequestEventsQueueStorage;
class StringsBucketsStreamFileProviderBackuped;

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

    /// The same form on every call, over the containers' own objects: turn it into text before the next.
    const FinalEventForm& ConvertToFinalEventForm(std::string_view eventName, const Json* eventData);

    /// The "event_data" part of one event, over its own properties. `eventData` must outlive it.
    std::unique_ptr<IPropertyContainer> GetEventContainer(std::string_view eventName, const Json* eventData);

private:
    std::vector<IPropertyContainer*> _propertyContainers;
    FinalEventForm _cache;
    /// The "event_data" of the form last built, which the form shares.
    std::unique_ptr<IPropertyContainer> _eventContainer;
    std::mutex _lockObj;
};

/// Builds and owns the whole sending side: the bucket files of the queue, the queue over them, the batches,
/// the requests, and the organizer that sends at once or queues.
class RequestService {
public:
    /// Everything given must outlive the service. Its folders are those of the settings; no file is touched
    /// until `Initialize`, but for the file of the requests in flight. A test may give the organizer that
    /// takes the texts in place of the one built over the queue.
    RequestService(IDataContainer& dataContainer, const BiSettings& settings,
                   FinalEventFormHandler& finalEventFormHandler,
                   EventsReceiveAndSendValidator& eventsTestValidator, IInternalLogger& internalLogger,
                   const EventsFilter& eventsFilter,
                   std::unique_ptr<IRequestEventsSendingOrganizer> eventsSendingOrganizer = nullptr);
    ~RequestService();

    /// Starts the queue, then the organizer. A queue that cannot start is logged, and events then go out one
    /// by one.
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
    // The sending side, made in this order: each part is built over those before it.
    std::unique_ptr<StringsBucketsStreamFileProviderBackuped> _storageStringsStreamFileProvider;
    std::unique_ptr<RequestEventsQueueStorage> _requestEventsQueueStorage;
    std::unique_ptr<RequestEventsQueueProvider> _requestEventsQueueProvider;
    std::unique_ptr<RequestEventsBatchFactory> _requestEventsBatchFactory;
    std::unique_ptr<RequestAdapter> _requestAdapter;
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
    const FinalEventForm& GetEndSessionEvent(std::int64_t playtime);

private:
    RequestService& _analytics;
    FinalEventFormHandler& _finalEventFormHandler;
};

}  // namespace jigsaw::inline services::collector
