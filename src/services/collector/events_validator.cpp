/*
 * Counts events by id in two maps, accepted and confirmed, and compares them for a text report.
 * Each map is loaded from the data container on first use and written back whole after a count,
 * which leaves the disk to the container's own save. A third map lives in memory only and links
 * one report to the next: the report puts waiting ids in, a confirmed sending flags them, and the
 * following report counts and removes the flagged ones. While the validator is switched off,
 * nothing is counted.
 */
#include "services/collector/events_validator.hpp"

#include <fmt/format.h>

#include "engine/core/parse.hpp"
#include "engine/reflect/json.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/properties.hpp"

namespace jigsaw::inline services::collector {
namespace {

constexpr auto KeyEnabled = "TestValidatorEnabled";
constexpr auto KeyReceived = "TestValidatorReceivedEventsIdMap";
constexpr auto KeySent = "TestValidatorSentEventsIdMap";

std::string EventIdOf(const Json& event) {
    return event.At(BiContainerKeys::System).At("event_id").AsString();
}

}  // namespace

bool EventsReceiveAndSendValidator::Enabled() {
    // Read once and then remembered; a later change must go through SetEnabled, since a value set
    // directly in the container goes unnoticed here.
    if (!_enabled) _enabled = _dataContainer.GetBool(KeyEnabled, false);
    return *_enabled;
}

void EventsReceiveAndSendValidator::SetEnabled(bool value) {
    _enabled = value;
    _dataContainer.SetBool(KeyEnabled, value);
}

void EventsReceiveAndSendValidator::RegisterEventReceive(std::string_view eventJson) {
    if (!Enabled()) return;
    const std::string id = EventIdOf(Json::Parse(eventJson));
    ++Received()[id];
    Store(Received(), KeyReceived);
}

void EventsReceiveAndSendValidator::RegisterSuccessfulEventSending(std::string_view eventJson) {
    if (!Enabled()) return;
    AddEventToSuccess(EventIdOf(Json::Parse(eventJson)));
}

void EventsReceiveAndSendValidator::RegisterSuccessfulEventsSending(std::string_view eventsJsonBatch) {
    if (!Enabled()) return;
    const Json batch = Json::Parse(eventsJsonBatch);
    // Each event is counted and stored by itself, so when one without a readable id throws, those
    // before it stay counted.
    for (const Json& event : batch.Items()) AddEventToSuccess(EventIdOf(event));
}

void EventsReceiveAndSendValidator::AddEventToSuccess(const std::string& eventId) {
    ++Sent()[eventId];
    if (const auto waiting = _eventsThatWaitingToBeSentAfterLastCheck.find(eventId);
        waiting != _eventsThatWaitingToBeSentAfterLastCheck.end()) {
        waiting->second = true;
    }
    Store(Sent(), KeySent);
}

// With A, B and C accepted once and none sent, the first report lists three waiting. After A and B
// are confirmed, the next one opens with 2 sent and lists only C, numbered 1.
std::string EventsReceiveAndSendValidator::GetCurrentValidationInfo() {
    if (!Enabled()) return "Cannot get events validation info: BI events validator is disabled.";
    std::string body;
    auto& waiting = _eventsThatWaitingToBeSentAfterLastCheck;
    if (!waiting.empty()) {
        int sentSinceLastCheck = 0;
        for (auto entry = waiting.begin(); entry != waiting.end();) {
            if (entry->second) {
                ++sentSinceLastCheck;
                // Erasing gives back the next entry, so the iterator is advanced by hand only in
                // the other branch.
                entry = waiting.erase(entry);
            } else {
                ++entry;
            }
        }
        if (sentSinceLastCheck > 0) {
            body += fmt::format(
                "After the last check, {} events were successfully sent from the events waiting to be "
                "sent.\n\n",
                sentSinceLastCheck);
        }
    }
    int waitingNumber = 0;
    for (const auto& [id, count] : Received()) {
        if (count == 1 && !Sent().contains(id)) {
            body += fmt::format("{}. Waits for sending: {}\n", ++waitingNumber, id);
            waiting.try_emplace(id, false);
        } else if (count > 1) {
            body += fmt::format("!! Received {} duplicates for sending: {}\n", count, id);
        }
    }
    for (const auto& [id, count] : Sent()) {
        if (count > 1) body += fmt::format("!! Has sent to server {} duplicates: {}\n", count, id);
    }
    if (body.empty())
        return "Events validation info: Currently, all events accepted into BI have been sent to the server.";
    return "Events validation info:\n\n" + body;
}

EventsReceiveAndSendValidator::Counts& EventsReceiveAndSendValidator::Received() {
    return Load(_receivedEventsIdMap, KeyReceived);
}

EventsReceiveAndSendValidator::Counts& EventsReceiveAndSendValidator::Sent() {
    return Load(_sentEventsIdMap, KeySent);
}

EventsReceiveAndSendValidator::Counts& EventsReceiveAndSendValidator::Load(std::optional<Counts>& counts,
                                                                           std::string_view key) {
    if (counts) return *counts;
    // Set before parsing, so a stored text that does not parse throws once and later calls work on
    // the empty map.
    counts.emplace();
    const std::string text = _dataContainer.GetString(key, "");
    if (text.empty()) {
        Store(*counts, key);
        return *counts;
    }
    const Json stored = Json::Parse(text);
    for (const auto& [id, value] : stored.Members()) {
        // Takes a count written as a text or as a number: "2" and 2 both give 2, and one that does
        // not parse gives 0.
        const std::string digits = value.IsString() ? value.AsString() : value.Dump();
        counts->insert_or_assign(id, TryParseInt(digits).value_or(0));
    }
    return *counts;
}

void EventsReceiveAndSendValidator::Store(const Counts& counts, std::string_view key) {
    Json object = Json::Object();
    for (const auto& [id, count] : counts) object[id] = count;
    _dataContainer.SetString(key, EventJsonConverter::ConvertDataToJSon(object));
}

}  // namespace jigsaw::inline services::collector
