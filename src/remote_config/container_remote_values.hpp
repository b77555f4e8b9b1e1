#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline remote_config {

class IRemoteConfigValue;

class IContainerRemoteValues {
public:
    virtual ~IContainerRemoteValues() = default;
    virtual std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() = 0;
};

/// A named group of values. An asset lists each by its address, or writes it out with its `type:`.
class ContainerRemoteValues final : public IContainerRemoteValues {
public:
    static void Describe(Fields<ContainerRemoteValues>& fields);

    std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() override { return values; }

    /// Derives each value's typed default from its text, in order.
    void ApplyDefaultValues();

    std::string name;
    std::vector<std::shared_ptr<IRemoteConfigValue>> values;
};

/// Every value of the game, by group: the asset config/remote_config. Nothing is filtered: empty and
/// repeated keys are passed on.
class RootContainerRemoteConfig final : public IContainerRemoteValues {
public:
    static void Describe(Fields<RootContainerRemoteConfig>& fields);

    /// Group by group, each in its own order.
    std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() override;

    /// The label of a group: its name, or "Empty [index]" for a group without one.
    static std::string GetElementName(const std::vector<ContainerRemoteValues>& list, std::size_t index);

    std::vector<ContainerRemoteValues> containersValues;
};

}  // namespace jigsaw::inline remote_config
