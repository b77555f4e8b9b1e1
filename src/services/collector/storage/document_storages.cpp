/*
 * Turns typed values into the texts of one document's fields and back. The text does not record
 * its kind, so GetValue parses by the kind of the caller's default, and a key must be read as the
 * kind it was written. Until the document has loaded, writes are dropped and reads give the
 * default.
 */
#include "services/collector/storage/document_storages.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/number_format.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline services::collector {
namespace {

std::int64_t ParseWhole(std::string_view key, const std::string& text) {
    const std::optional<std::int64_t> number = TryParseInt64(text);
    // Never the text, which is the player's own.
    if (!number) throw std::invalid_argument(fmt::format("'{}' holds no whole number", key));
    return *number;
}

}  // namespace

bool StorageDocumentBase::Has(std::string_view key) {
    if (!IsLoaded()) return false;
    const IDocumentStored* document = Document();
    const std::optional<DocumentData> data = document ? document->GetData() : std::nullopt;
    // A field counts as held even if its value is no text; GetValue settles that case by kind.
    return data && data->contains(std::string(key));
}

void StorageDocumentBase::SetValue(std::string_view key, StorageValue value) {
    if (!IsLoaded()) return;
    std::any text = std::visit(
        [](const auto& held) -> std::any {
            using T = std::decay_t<decltype(held)>;
            // Plain std::to_string would give "1" for true, which GetValue reads as false, and
            // would cut a float to six decimals.
            if constexpr (std::is_same_v<T, bool>)
                return std::string(held ? "True" : "False");
            else if constexpr (std::is_same_v<T, float>)
                return FormatNumber(held);
            else if constexpr (std::is_same_v<T, std::optional<std::string>>)
                return held ? std::any(*held) : std::any();
            else if constexpr (std::is_same_v<T, DateTime>)
                return std::to_string(held.Ticks());
            else
                return std::to_string(held);
        },
        value);
    DocumentOrNew().AddFieldChange(std::string(key), std::move(text));
}

StorageValue StorageDocumentBase::GetValue(std::string_view key, StorageValue defaultValue) {
    if (!Has(key)) return defaultValue;
    // A copy, since another thread may change the document meanwhile.
    const std::optional<DocumentData> data = Document()->GetData();
    const std::any* field = data ? data->TryGet(std::string(key)) : nullptr;
    if (!field) return defaultValue;
    const std::string* text = std::any_cast<std::string>(field);
    // The variant's index is taken as the kind, so StorageKind must list its kinds in the order of
    // StorageValue's alternatives.
    switch (static_cast<StorageKind>(defaultValue.index())) {
        // The default serves only a key that is not held: with a default of 5, "12" gives 12 but
        // "abc" gives 0.
        case StorageKind::Int: return text ? TryParseInt(*text).value_or(0) : 0;
        case StorageKind::Float: return text ? TryParseFloat(*text).value_or(0.0f) : 0.0f;
        case StorageKind::String: return text ? std::optional<std::string>(*text) : std::nullopt;
        case StorageKind::Bool: return text && EqualsIgnoreCase(*text, "true");
        case StorageKind::DateTime:
            // A field without text gives the default, while a text that is no whole number throws
            // from ParseWhole.
            if (!text) return defaultValue;
            return DateTime(ParseWhole(key, *text));
        case StorageKind::Long:
            if (!text) return defaultValue;
            return ParseWhole(key, *text);
    }
    return defaultValue;
}

}  // namespace jigsaw::inline services::collector
