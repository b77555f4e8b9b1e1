#include "remote_config/container_remote_values.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {

void ContainerRemoteValues::ApplyDefaultValues() {
    for (const auto& value : values) value->DeserializeDefaultValue();
}

std::vector<std::pair<std::string, std::vector<std::string>>> RootContainerRemoteConfig::AddressesByGroup(
    std::string_view folder) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    const std::string prefix = std::string(folder) + "/";
    for (const std::string& address : Assets::List(folder)) {
        const std::string relative = address.substr(address.starts_with(prefix) ? prefix.size() : 0);
        const std::size_t slash = relative.rfind('/');
        const std::string name = slash == std::string::npos ? "" : relative.substr(0, slash);
        // The listing is sorted, so that a folder's files follow each other, but its own files may come
        // after those of a folder below it.
        auto group =
            std::ranges::find(groups, name, &std::pair<std::string, std::vector<std::string>>::first);
        if (group == groups.end())
            group = groups.emplace(name.empty() ? groups.begin() : groups.end(), name,
                                   std::vector<std::string>{});
        group->second.push_back(address);
    }
    return groups;
}

const std::vector<ContainerRemoteValues>& RootContainerRemoteConfig::Containers() {
    if (_containersValues) return *_containersValues;

    std::vector<ContainerRemoteValues>& containers = _containersValues.emplace();
    for (const auto& [name, addresses] : AddressesByGroup(_folder)) {
        ContainerRemoteValues& container = containers.emplace_back();
        container.name = name;
        for (const std::string& address : addresses)
            Guarded([&] { container.values.push_back(Assets::Load<IRemoteConfigValue>(address)); });
    }
    return containers;
}

std::vector<std::shared_ptr<IRemoteConfigValue>> RootContainerRemoteConfig::GetValues() {
    std::vector<std::shared_ptr<IRemoteConfigValue>> values;
    for (const ContainerRemoteValues& container : Containers())
        values.insert(values.end(), container.values.begin(), container.values.end());
    return values;
}

std::string RootContainerRemoteConfig::GetElementName(const std::vector<ContainerRemoteValues>& list,
                                                      std::size_t index) {
    const std::string& name = list.at(index).name;
    return name.empty() ? fmt::format("Empty [{}]", index) : name;
}

}  // namespace jigsaw::inline remote_config
