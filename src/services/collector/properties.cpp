/*
 * Builds the parts of an event and writes them out as JSON. Aggregate has each property write into
 * one shared object, FinalEventForm looks up the gathered parts by key, and EventJsonConverter
 * turns a part or the whole form into text.
 */
#include "services/collector/properties.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {

const Json& PropertyContainer::Aggregate() {
    // Starts from an empty object, so a property that writes nothing this time leaves no value of
    // the last event behind.
    _result = Json::Object();
    for (IProperty* property : _properties) {
        try {
            property->Fill(_result);
        } catch (...) {
            if (_logger) _logger->LogException(std::current_exception());
        }
    }
    return _result;
}

std::optional<int> BiEventVersionMapper::TryGetValue(std::string_view eventName) {
    // Version 0 marks a known event, unlike an unlisted name, which gives no value.
    static constexpr std::array<std::pair<std::string_view, int>, 12> Versions{{
        {"ad_available", 0},
        {"ad_loaded", 0},
        {"ad_started", 0},
        {"ad_finished", 0},
        {"ad_freezed", 0},
        {"screen_changed", 0},
        {"currency_income", 1},
        {"currency_outcome", 1},
        {"shop_opened", 0},
        {"iap_started", 0},
        {"iap_purchase_completed", 0},
        {"iap_purchase_failed", 0},
    }};
    for (const auto& [name, version] : Versions) {
        if (name == eventName) return version;
    }
    return std::nullopt;
}

std::string EventJsonConverter::ConvertDataToJSon(const Json& fullEventData) {
    return fullEventData.Dump({.asciiOnly = true, .plainFloats = true});
}

std::string EventJsonConverter::ConvertDataToJSon(const FinalEventForm& fullEventData) {
    std::string text = "{";
    for (const auto& [key, value] : fullEventData.Entries()) {
        // Past the first entry the text is longer than its opening brace, so the comma falls only
        // between entries.
        if (text.size() > 1) text += ',';
        text += ConvertDataToJSon(Json(key));
        text += ':';
        text += ConvertDataToJSon(*value);
    }
    return text += '}';
}

const Json* FinalEventForm::Find(std::string_view key) const {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    return entry != _entries.end() ? entry->second : nullptr;
}

}  // namespace jigsaw::inline services::collector
