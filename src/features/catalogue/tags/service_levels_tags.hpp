#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "features/catalogue/chunks/consumer_config_level.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The ids of the levels that carry one tag, in the order in which they first arrived.
class ContainerTag {
public:
    explicit ContainerTag(std::string id) : _id(std::move(id)) {}

    /// An id that is there already keeps its place.
    void AddLevelId(const std::string& id) { _levels.insert(id); }
    /// Grows with the levels added later.
    const OrderedSet<std::string>& GetLevels() const { return _levels; }

private:
    std::string _id;
    OrderedSet<std::string> _levels;
};

class IServiceLevelsTags {
public:
    virtual ~IServiceLevelsTags() = default;

    /// Valid for as long as the service. A level keeps a tag that a newer definition has dropped.
    virtual const OrderedSet<std::string>& GetLevelsIdsByTag(std::string_view tag) const = 0;
};

class ServiceLevelsTags final : public IServiceLevelsTags, public IConsumerConfigLevel {
public:
    const OrderedSet<std::string>& GetLevelsIdsByTag(std::string_view tag) const override;
    void OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) override;

private:
    OrderedMap<std::string, ContainerTag> _mapTags;
    OrderedSet<std::string> _noLevels;
};

struct InstallerLevelsTags : FeatureInstaller<InstallerLevelsTags> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
