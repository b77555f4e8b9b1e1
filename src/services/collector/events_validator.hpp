// A diagnostic aid for trying the collector client: while switched on, it counts by "event_id" every event
// accepted for sending and every event that the collector confirmed, across restarts, and reports what
// still waits and what went twice. Off unless switched on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline services::collector {

class IDataContainer;

class EventsReceiveAndSendValidator {
public:
    explicit EventsReceiveAndSendValidator(IDataContainer& dataContainer) : _dataContainer(dataContainer) {}

    bool Enabled();
    /// Kept with the user data's next save.
    void SetEnabled(bool value);
    void SetActive(bool value) { SetEnabled(value); }

    /// Each takes the client's own event texts; one that is no such event throws JsonError.
    void RegisterEventReceive(std::string_view eventJson);
    void RegisterSuccessfulEventSending(std::string_view eventJson);
    /// A JSON array of events.
    void RegisterSuccessfulEventsSending(std::string_view eventsJsonBatch);

    /// What waits, and what was accepted or delivered more than once.
    std::string GetCurrentValidationInfo();

private:
    using Counts = OrderedMap<std::string, int>;

    void AddEventToSuccess(const std::string& eventId);
    Counts& Received();
    Counts& Sent();
    Counts& Load(std::optional<Counts>& counts, std::string_view key);
    void Store(const Counts& counts, std::string_view key);

    IDataContainer& _dataContainer;
    std::optional<bool> _enabled;
    std::optional<Counts> _receivedEventsIdMap;
    std::optional<Counts> _sentEventsIdMap;
    /// Flagged once delivered after the last report.
    OrderedMap<std::string, bool> _eventsThatWaitingToBeSentAfterLastCheck;
};

}  // namespace jigsaw::inline services::collector
