#include "remote_config/container_remote_values.hpp"

#include "engine/core/log.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {

std::vector<std::shared_ptr<IRemoteConfigValue>> RootContainerRemoteConfig::GetValues() {
    std::vector<std::shared_ptr<IRemoteConfigValue>> values;
    for (const std::string& address : Assets::List(_folder))
        Guarded([&] { values.push_back(Assets::Load<IRemoteConfigValue>(address)); });
    return values;
}

}  // namespace jigsaw::inline remote_config
