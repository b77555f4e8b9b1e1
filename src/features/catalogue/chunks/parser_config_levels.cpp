/*
 * Turns the text of one chunk into level definitions in two steps. ParseRaw checks the size,
 * deserializes the text and bounds the number of entries, giving a raw record;
 * ParseToConfigsLevels then builds a definition for each entry with a usable id and attaches its
 * data as components. Visible dates come from the date parsers, each of which answers for a single
 * level type. A record without a level list stands for a text that was refused or held none, so
 * callers test for the list before the second step.
 */
#include "features/catalogue/chunks/parser_config_levels.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "features/catalogue/chunks/chunk_requests.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/records/serializer.hpp"

namespace jigsaw::inline features {

void ModelConfigLevelRaw::Describe(Fields<ModelConfigLevelRaw>& fields) {
    fields("id", &ModelConfigLevelRaw::id);
    fields("tags", &ModelConfigLevelRaw::tags);
    fields("puzzle_start_price", &ModelConfigLevelRaw::priceType);
    fields("date_open", &ModelConfigLevelRaw::dateOpen);
}

void ContainerConfigLevelsRaw::Describe(Fields<ContainerConfigLevelsRaw>& fields) {
    // Read as it is written: a text or a fraction would otherwise be taken for a whole number, and a version
    // below nothing for the default.
    fields(
        "version", [](const ContainerConfigLevelsRaw& raw) { return Json(raw.version); },
        [](ContainerConfigLevelsRaw& raw, const Json& version) {
            // A null leaves the version at 0, which ParseRaw then lifts to the request's default
            // if that is higher.
            if (version.IsNull()) return;
            if (!version.IsInteger()) throw JsonError("the value is not an integer");
            // Checked before the narrowing cast below, which could otherwise change a large number
            // into a different version.
            if (version.AsInteger() < 0 || version.AsInteger() > remote_bounds::MostVersion)
                throw JsonError(fmt::format("a number is not within 0 and {}",
                                            static_cast<std::int64_t>(remote_bounds::MostVersion)));
            raw.version = static_cast<int>(version.AsInteger());
        });
    fields("levels", &ContainerConfigLevelsRaw::levels);
}

std::optional<DateTime> ParserDateTimeVisible::TryParseDateVisible(const ModelConfigLevelRaw& level,
                                                                   std::string_view levelType) const {
    if (levelType != _levelType || !level.dateOpen) return std::nullopt;
    return DateTime::TryParseExact(*level.dateOpen, FormatDateTime);
}

// The id itself has to be the day: 2024_03_05 with a time of 04:00:00 gives 5 March 2024, 04:00.
// An id in another form gives no date.
std::optional<DateTime> ParserDateTimeVisibleFromId::TryParseDateVisible(const ModelConfigLevelRaw& level,
                                                                         std::string_view levelType) const {
    if (levelType != _levelType) return std::nullopt;
    const std::optional<DateTime> day = DateTime::TryParseExact(level.id, FormatDateTime);
    if (!day) return std::nullopt;

    // A time that does not fit its format counts as midnight, so the level still gets its day.
    const TimeSpan time =
        TimeSpan::TryParseExact(_config.timeVisible, _config.formatTime).value_or(TimeSpan::Zero);
    return DateTime(day->Year(), day->Month(), day->Day(), time.Hours(), time.Minutes(), time.Seconds());
}

namespace {

/// Why a chunk cannot be used, or null. Throws for a text that is no chunk.
const char* FaultOfChunk(std::string_view input, const ISerializer& serializer,
                         ContainerConfigLevelsRaw& raw) {
    // Tested before parsing, so an oversized text costs no deserializing. Exactly 1,048,576 bytes
    // still pass.
    if (input.size() > IParserConfigLevels::MostBytes) return "is larger than a chunk may be";
    raw = serializer.Deserialize<ContainerConfigLevelsRaw>(input);
    if (raw.levels && raw.levels->size() > IParserConfigLevels::MostLevels) {
        // The caller owns the record, so the refused list must not stay in it.
        raw = {};
        return "holds more levels than a chunk may";
    }
    return nullptr;
}

}  // namespace

ContainerConfigLevelsRaw ParserConfigLevels::ParseRaw(std::string_view input,
                                                      const RequestChunk& request) const {
    try {
        ContainerConfigLevelsRaw raw;
        if (const char* fault = FaultOfChunk(input, _serializer, raw)) {
            RirEreruv::Exception(fmt::format("The chunk {} {}", request.ChunkId, fault));
            return {};
        }
        // A document of version 3 under a default of 5 becomes 5; one of version 7 stays 7.
        raw.version = std::max(raw.version, request.VersionDefault);
        return raw;
    } catch (const std::exception& error) {
        RirEreruv::Exception(fmt::format("Exception at {}", input));
        RirEreruv::Exception(error);
        return {};
    }
}

bool ParserConfigLevels::HasLevelList(std::string_view input) const {
    try {
        ContainerConfigLevelsRaw raw;
        // The fault is tested first because that call fills the record. An empty list counts as a
        // list.
        return !FaultOfChunk(input, _serializer, raw) && raw.levels.has_value();
    } catch (const JsonError&) {
        return false;
    }
}

// The record must have a level list, since value() throws without one.
std::vector<std::shared_ptr<IConfigLevel>> ParserConfigLevels::ParseToConfigsLevels(
    const ContainerConfigLevelsRaw& raw, const RequestChunk& request, int indexStart) const {
    std::vector<std::shared_ptr<IConfigLevel>> configs;
    int skipped = 0;
    for (int position = 0; const std::optional<ModelConfigLevelRaw>& level : raw.levels.value()) {
        if (level && IsPlainFileName(level->id)) {
            configs.push_back(CreateConfigItem(*level, indexStart + position, request));
        } else {
            ++skipped;
        }
        // Advances for skipped entries too: from a start of 40, three entries with a bad second
        // one get 40 and 42. This matches CountIndices, which counts every entry, so the next
        // chunk's indices do not overlap.
        ++position;
    }
    // One line for the chunk, however many.
    if (skipped > 0)
        Log::Error(fmt::format("{} levels of the chunk {} have no usable id", skipped, request.ChunkId));
    return configs;
}

std::shared_ptr<IConfigLevel> ParserConfigLevels::CreateConfigItem(const ModelConfigLevelRaw& level,
                                                                   int index,
                                                                   const RequestChunk& request) const {
    const auto config = std::make_shared<ConfigLevel>(level.id);
    config->AddComponent(ComponentConfigLevelType{.Type = request.LevelType});
    config->AddComponent(ComponentConfigLevelIndex{.Index = index});
    config->AddComponent(ComponentConfigLevelChunk{
        .ChunkId = request.ChunkId, .ChunkDateId = request.ChunkDateId, .ChunkDateTime = request.DateTime});
    config->AddComponent(ComponentConfigLevelTags{.Tags = level.tags});
    config->AddComponent(ComponentConfigLevelPriceType{.PriceType = level.priceType});
    // A date that names no day gives none, and the level is shown from the start.
    for (const IParserDateTimeVisible* parser : _parsersDate) {
        // Guarded one by one, so that a parser that throws costs only its own date, not the level.
        Guarded([&] {
            if (const auto date = parser->TryParseDateVisible(level, request.LevelType))
                config->AddComponent(ComponentConfigLevelDateVisible{.DateTimeVisible = *date});
        });
    }
    return config;
}

}  // namespace jigsaw::inline features
