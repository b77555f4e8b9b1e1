// The chunk document, and how it becomes level definitions. docs/content.md shows the format.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/describe.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline storage {
class ISerializer;
}

namespace jigsaw::inline features {

struct RequestChunk;

struct ModelConfigLevelRaw {
    std::string id;
    std::vector<std::string> tags;
    std::string priceType;
    /// Absent for a level shown from the start.
    std::optional<std::string> dateOpen;

    static void Describe(Fields<ModelConfigLevelRaw>& fields);
};

struct ContainerConfigLevelsRaw {
    int version = 0;
    /// Absent when nothing was read. An empty list is a month without levels.
    std::optional<std::vector<std::optional<ModelConfigLevelRaw>>> levels;

    static void Describe(Fields<ContainerConfigLevelsRaw>& fields);
};

/// The time of day at which a daily level becomes visible.
struct ConfigTimeVisible {
    std::string timeVisible = "04:00:00";
    std::string formatTime = "g";
};

class IParserDateTimeVisible {
public:
    virtual ~IParserDateTimeVisible() = default;

    /// Nothing for a level of another type, or one without a date. Throws JsonError for a date that is
    /// given and names no day.
    virtual std::optional<DateTime> TryParseDateVisible(const ModelConfigLevelRaw& level,
                                                        std::string_view levelType) const = 0;
};

/// Reads "date_open".
class ParserDateTimeVisible final : public IParserDateTimeVisible {
public:
    static constexpr std::string_view FormatDateTime = "dd-MM-yy";

    explicit ParserDateTimeVisible(std::string levelType) : _levelType(std::move(levelType)) {}

    std::optional<DateTime> TryParseDateVisible(const ModelConfigLevelRaw& level,
                                                std::string_view levelType) const override;

private:
    std::string _levelType;
};

/// Reads the day from the level's id.
class ParserDateTimeVisibleFromId final : public IParserDateTimeVisible {
public:
    static constexpr std::string_view FormatDateTime = "yyyy_MM_dd";

    ParserDateTimeVisibleFromId(std::string levelType, ConfigTimeVisible config)
        : _levelType(std::move(levelType)), _config(std::move(config)) {}

    std::optional<DateTime> TryParseDateVisible(const ModelConfigLevelRaw& level,
                                                std::string_view levelType) const override;

private:
    std::string _levelType;
    ConfigTimeVisible _config;
};

/// Turns one chunk document into level definitions. It never throws.
class IParserConfigLevels {
public:
    virtual ~IParserConfigLevels() = default;

    /// A month holds a few dozen levels: a chunk beyond these is refused whole.
    static constexpr std::size_t MostBytes = 1 << 20;
    static constexpr std::size_t MostLevels = 2000;

    /// Lifts the version to the request's default. An unreadable text, or one beyond the bounds above, is
    /// logged in one line that names the chunk, and gives the empty record.
    virtual ContainerConfigLevelsRaw ParseRaw(std::string_view input, const RequestChunk& request) const = 0;

    /// Whether `ParseRaw` would find a level list within the bounds. Logs nothing.
    virtual bool HasLevelList(std::string_view input) const = 0;

    /// For a record that has a level list. The entries whose ids could not name a picture's file are skipped,
    /// and those whose date names no day are shown from the start, with one line for the chunk; the others
    /// keep their indices.
    virtual std::vector<std::shared_ptr<IConfigLevel>> ParseToConfigsLevels(
        const ContainerConfigLevelsRaw& raw, const RequestChunk& request, int indexStart) const = 0;
};

class ParserConfigLevels final : public IParserConfigLevels {
public:
    ParserConfigLevels(ISerializer& serializer, std::vector<IParserDateTimeVisible*> parsersDate)
        : _serializer(serializer), _parsersDate(std::move(parsersDate)) {}

    ContainerConfigLevelsRaw ParseRaw(std::string_view input, const RequestChunk& request) const override;
    bool HasLevelList(std::string_view input) const override;
    std::vector<std::shared_ptr<IConfigLevel>> ParseToConfigsLevels(const ContainerConfigLevelsRaw& raw,
                                                                    const RequestChunk& request,
                                                                    int indexStart) const override;

private:
    std::shared_ptr<IConfigLevel> CreateConfigItem(const ModelConfigLevelRaw& level, int index,
                                                   const RequestChunk& request) const;

    ISerializer& _serializer;
    std::vector<IParserDateTimeVisible*> _parsersDate;
};

}  // namespace jigsaw::inline features
