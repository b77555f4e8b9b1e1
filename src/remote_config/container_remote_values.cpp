/*
 * Flattens the named groups of remote values into one list and ties the groups to the fields of
 * their asset. The lists hold shared pointers, so a flattened list refers to the same value
 * objects as the groups, and a change made through one shows in the other.
 */
#include "remote_config/container_remote_values.hpp"

#include <fmt/format.h>

#include "engine/reflect/fields.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {

void ContainerRemoteValues::Describe(Fields<ContainerRemoteValues>& fields) {
    fields("name", &ContainerRemoteValues::name);
    fields("values", &ContainerRemoteValues::values);
}

void ContainerRemoteValues::ApplyDefaultValues() {
    // Each pointer in the group must be set, since it is dereferenced here.
    for (const auto& value : values) value->DeserializeDefaultValue();
}

void RootContainerRemoteConfig::Describe(Fields<RootContainerRemoteConfig>& fields) {
    fields("containersValues", &RootContainerRemoteConfig::containersValues);
}

std::vector<std::shared_ptr<IRemoteConfigValue>> RootContainerRemoteConfig::GetValues() {
    std::vector<std::shared_ptr<IRemoteConfigValue>> values;
    for (const ContainerRemoteValues& container : containersValues)
        values.insert(values.end(), container.values.begin(), container.values.end());
    return values;
}

std::string RootContainerRemoteConfig::GetElementName(const std::vector<ContainerRemoteValues>& list,
                                                      std::size_t index) {
    // An index past the end throws std::out_of_range. An unnamed group at index 2 is labelled
    // "Empty [2]".
    const std::string& name = list.at(index).name;
    return name.empty() ? fmt::format("Empty [{}]", index) : name;
}

JIGSAW_TYPE(RootContainerRemoteConfig);

}  // namespace jigsaw::inline remote_config
