/*
 * Turns an event name and its parameters into the JSON text the collector receives and passes that
 * text to the sending organizer. An event goes through the filter, which may replace its name,
 * then into one shared form that is rebuilt for each event, and is turned into text before the
 * next build overwrites it. A text stored earlier skips the building step and only has its name
 * filtered. The constructor wires the queue, batches and requests together, and Initialize must
 * start the queue before the organizer that uses it. The client's own session events take the same
 * two routes.
 */
#include "services/collector/request_service.hpp"

#include <optional>

#include "services/collector/bi_settings.hpp"
#include "services/collector/events_validator.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/properties.hpp"
#include "services/collector/request_adapter.hpp"
#include "services/collector/request_events_queue.hpp"
#include "services/collector/request_events_sending_organizer.hpp"
#include "services/collector/strings_stream_file_provider.hpp"

namespace jigsaw::inline services::collector {
namespace {

/// The name, the parameters when there are any, and the version when the name has one. Its properties never
/// fail, so it needs no logger.
class EventContainer final : public IPropertyContainer {
public:
    // The container is given the addresses of this object's own members, so an instance must stay
    // where it was built; GetEventContainer makes it on the heap for that reason.
    EventContainer(std::string_view eventName, const Json* eventData)
        : _name(std::string(eventName)), _data(eventData) {
        std::vector<IProperty*> properties{&_name, &_data};
        // A name without a version, or with one of zero or less, gets no version property. With
        // version 3 the container holds three properties, otherwise two.
        if (const std::optional<int> version = BiEventVersionMapper::TryGetValue(eventName);
            version && *version > 0)
            properties.push_back(&_version.emplace(*version));
        _container.emplace(BiContainerKeys::Event, std::move(properties));
    }

    std::string_view Key() const override { return _container->Key(); }
    const Json& Aggregate() override { return _container->Aggregate(); }

private:
    EventNameProperty _name;
    EventDataProperty _data;
    std::optional<EventVersionProperty> _version;
    // Declared last so that it is destroyed first, while the properties it points to still exist.
    std::optional<PropertyContainer> _container;
};

}  // namespace

const FinalEventForm& FinalEventFormHandler::ConvertToFinalEventForm(std::string_view eventName,
                                                                     const Json* eventData) {
    const std::lock_guard lock(_lockObj);
    // The form still refers to the event part of the previous build, so it is emptied before that
    // part is replaced below.
    _cache.Clear();
    for (IPropertyContainer* container : _propertyContainers)
        _cache.Add(container->Key(), container->Aggregate());

    // Kept in a field because the form goes on using its object after this method returns.
    _eventContainer = GetEventContainer(eventName, eventData);
    _cache.Add(BiContainerKeys::Event, _eventContainer->Aggregate());
    return _cache;
}

std::unique_ptr<IPropertyContainer> FinalEventFormHandler::GetEventContainer(std::string_view eventName,
                                                                             const Json* eventData) {
    return std::make_unique<EventContainer>(eventName, eventData);
}

RequestService::RequestService(IDataContainer& dataContainer, const BiSettings& settings,
                               FinalEventFormHandler& finalEventFormHandler,
                               EventsReceiveAndSendValidator& eventsTestValidator,
                               IInternalLogger& internalLogger, const EventsFilter& eventsFilter,
                               std::unique_ptr<IRequestEventsSendingOrganizer> eventsSendingOrganizer)
    : _internalLogger(internalLogger),
      _eventsFilter(eventsFilter),
      _eventHandler(finalEventFormHandler),
      _eventsTestValidator(eventsTestValidator) {
    const BiFilePaths& paths = settings.FilePath();
    _storageStringsStreamFileProvider = std::make_unique<StringsBucketsStreamFileProviderBackuped>(
        paths.EventsStorageFolderPath, paths.BiModuleTempFolderPath, paths.EventsStorageBackupFolderPath,
        internalLogger);
    _requestEventsQueueStorage = std::make_unique<RequestEventsQueueStorage>(
        settings, *_storageStringsStreamFileProvider, internalLogger);
    _requestEventsQueueProvider =
        std::make_unique<RequestEventsQueueProvider>(settings, *_requestEventsQueueStorage);
    _requestEventsBatchFactory =
        std::make_unique<RequestEventsBatchFactory>(dataContainer, settings, *_requestEventsQueueProvider);
    _requestAdapter = std::make_unique<RequestAdapter>(settings, internalLogger);
    // The queue, batches and adapter are built even when an organizer is given, and Initialize
    // still starts the queue.
    _eventsSendingOrganizer = eventsSendingOrganizer
                                  ? std::move(eventsSendingOrganizer)
                                  : std::make_unique<RequestEventsSendingOrganizer>(
                                        settings, *_requestEventsQueueProvider, *_requestEventsBatchFactory,
                                        *_requestAdapter, eventsTestValidator, internalLogger);
}

// Defined here, where the owned types are complete; the header only declares them, and unique_ptr
// cannot delete an incomplete type.
RequestService::~RequestService() = default;

void RequestService::Initialize() {
    try {
        // If this throws, the organizer's Initialize is skipped too, so nothing is restored and no
        // first batch is tried in this run.
        _requestEventsQueueProvider->Initialize();
        _eventsSendingOrganizer->Initialize();
    } catch (...) {
        // A disk that refuses the queue's folders stops no event: each still goes out alone.
        _internalLogger.LogException(std::current_exception());
    }
}

// The event is built under the corrected name, while the log shows the name the caller used. Null
// parameters are allowed, as SendFirstLaunch shows.
void RequestService::SendEvent(std::string_view eventName, const Json* eventData) {
    std::string correctedEventName;
    if (!_eventsFilter.IsNeedSendEvent(eventName, correctedEventName)) return;
    std::string eventJson = HandleEventAndGetJson(correctedEventName, eventData);
    if (eventJson.empty()) return;
    _internalLogger.Log(LogTag::Event, "Sending event '" + std::string(eventName) + "'");
    SendEventInternal(std::move(eventJson));
}

// The corrected name is not used, because the text already carries the name it was built with. An
// empty text is dropped, which lets EndSessionHandler fire when it has nothing stored.
void RequestService::SendEventCached(std::string_view eventName, std::string_view eventJson) {
    if (eventJson.empty()) return;
    std::string correctedEventName;
    if (!_eventsFilter.IsNeedSendEvent(eventName, correctedEventName)) return;
    _internalLogger.Log(LogTag::Event, "Sending event data:\n" + std::string(eventJson));
    SendEventInternal(std::string(eventJson));
}

std::string RequestService::HandleEventAndGetJson(std::string_view eventName, const Json* eventData) {
    return EventJsonConverter::ConvertDataToJSon(_eventHandler.ConvertToFinalEventForm(eventName, eventData));
}

void RequestService::SendEventInternal(std::string eventJson) {
    // Passed as a copy, not moved, because the validator needs the same text on the next line.
    _eventsSendingOrganizer->SendEvent(eventJson);
    _eventsTestValidator.RegisterEventReceive(eventJson);
}

void BiInternalEvents::SendFirstLaunch() {
    _analytics.SendEvent(FirstLaunchEvent, nullptr);
}

void BiInternalEvents::SendNewSession(bool fromBackground) {
    const Json data = Json::Object({{"state", fromBackground ? "background" : "default"}});
    _analytics.SendEvent(NewSessionEvent, &data);
}

// Goes by the cached route so that the properties keep their values from the end of the session
// instead of being read again now.
void BiInternalEvents::SendEndSession(std::string_view eventData) {
    _analytics.SendEventCached(EndSessionEvent, eventData);
}

// A playtime of 95 becomes "95". The filter sees this event only later, when SendEndSession sends
// the stored text.
const FinalEventForm& BiInternalEvents::GetEndSessionEvent(std::int64_t playtime) {
    const Json data = Json::Object({{"session_duration", std::to_string(playtime)}});
    return _finalEventFormHandler.ConvertToFinalEventForm(EndSessionEvent, &data);
}

}  // namespace jigsaw::inline services::collector
