#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jigsaw::inline remote_config {

class IRemoteConfigValue;

class IContainerRemoteValues {
public:
    virtual ~IContainerRemoteValues() = default;
    virtual std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() = 0;
};

/// A named group of values.
class ContainerRemoteValues final : public IContainerRemoteValues {
public:
    std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() override { return values; }

    /// Derives each value's typed default from its text, in order.
    void ApplyDefaultValues();

    std::string name;
    std::vector<std::shared_ptr<IRemoteConfigValue>> values;
};

/// The values in and below a folder of assets, by address: one group for the folder's own files, named "",
/// and one for each folder below it, named by its path from the top folder. A value that cannot be loaded is
/// reported and left out. Nothing else is filtered: empty and repeated keys are passed on.
class RootContainerRemoteConfig final : public IContainerRemoteValues {
public:
    explicit RootContainerRemoteConfig(std::string folder) : _folder(std::move(folder)) {}

    /// Loaded when first asked for.
    const std::vector<ContainerRemoteValues>& Containers();

    /// Group by group, each in its own order.
    std::vector<std::shared_ptr<IRemoteConfigValue>> GetValues() override;

    /// The addresses of the values, by group, in the order of `Containers`.
    static std::vector<std::pair<std::string, std::vector<std::string>>> AddressesByGroup(
        std::string_view folder);

    /// The label of a group: its name, or "Empty [index]" for a group without one.
    static std::string GetElementName(const std::vector<ContainerRemoteValues>& list, std::size_t index);

private:
    std::string _folder;
    std::optional<std::vector<ContainerRemoteValues>> _containersValues;
};

}  // namespace jigsaw::inline remote_config
