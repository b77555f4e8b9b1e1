// A level, as every feature passes it around.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/reflect/describe.hpp"
#include "events/components/container_components.hpp"

namespace jigsaw::inline levels {

struct KeyLevelType {
    static constexpr std::string_view Regular = "regular";
    static constexpr std::string_view Daily = "daily";
};

struct IComponentConfigLevel {};

struct ComponentConfigLevelType : IComponentConfigLevel {
    std::string Type;
};

/// The running number in the catalogue. It orders levels that became visible at the same moment.
struct ComponentConfigLevelIndex : IComponentConfigLevel {
    int Index = 0;
};

/// The monthly chunk that brought the level.
struct ComponentConfigLevelChunk : IComponentConfigLevel {
    std::string ChunkId;      ///< "daily_06_24"
    std::string ChunkDateId;  ///< "06_24"
    DateTime ChunkDateTime;
};

struct ComponentConfigLevelTags : IComponentConfigLevel {
    std::vector<std::string> Tags;
};

struct ComponentConfigLevelPriceType : IComponentConfigLevel {
    std::string PriceType;
};

/// The local time from which the level may be shown. A level without it is always visible.
struct ComponentConfigLevelDateVisible : IComponentConfigLevel {
    DateTime DateTimeVisible;
};

/// A level's definition: its id and its properties.
class ConfigLevel : public ContainerComponentsStruct<IComponentConfigLevel> {
public:
    explicit ConfigLevel(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    std::string ToString() const;

private:
    std::string _id;
};

/// A finished definition, which all its holders share.
using IConfigLevel = const ConfigLevel;

/// Equal by id alone. The default value is what a lookup gives when it finds no level.
struct ModelLevel {
    ModelLevel() = default;
    explicit ModelLevel(std::shared_ptr<IConfigLevel> configLevel)
        : id(configLevel->Id()), ConfigLevel(std::move(configLevel)) {}

    bool IsEmpty() const { return id.empty(); }
    bool operator==(const ModelLevel& other) const { return id == other.id; }

    /// A default `T` when the definition has none, or the model is empty.
    template <class T>
    T GetComponent() const {
        return ConfigLevel ? ConfigLevel->GetComponent<T>() : T{};
    }

    bool IsOfType(std::string_view levelType) const;
    DateTime DateTimeVisible() const;

    /// By id alone, without the definition: for a graph's parameter, which reads a variable.
    static void Describe(Fields<ModelLevel>& fields);

    std::string id;
    std::shared_ptr<IConfigLevel> ConfigLevel;
};

}  // namespace jigsaw::inline levels

template <>
struct std::hash<jigsaw::ModelLevel> {
    std::size_t operator()(const jigsaw::ModelLevel& level) const noexcept {
        return std::hash<std::string>{}(level.id);
    }
};
