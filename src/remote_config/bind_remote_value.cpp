#include "remote_config/bind_remote_value.hpp"

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline remote_config {

std::vector<BoundRemoteValue>& BoundRemoteValues() {
    return EngineLocal<std::vector<BoundRemoteValue>>();
}

Binder<ProviderValueRemote<std::string, RemoteConfigValueString>> BindRemoteValueString(Container& container,
                                                                                        std::string key) {
    return BindRemoteValue<RemoteConfigValueString>(container, std::move(key));
}

Binder<ProviderValueRemote<int, RemoteConfigValueInt>> BindRemoteValueInt(Container& container,
                                                                          std::string key) {
    return BindRemoteValue<RemoteConfigValueInt>(container, std::move(key));
}

Binder<ProviderValueRemote<float, RemoteConfigValueFloat>> BindRemoteValueFloat(Container& container,
                                                                                std::string key) {
    return BindRemoteValue<RemoteConfigValueFloat>(container, std::move(key));
}

Binder<ProviderValueRemote<bool, RemoteConfigValueBool>> BindRemoteValueBool(Container& container,
                                                                             std::string key) {
    return BindRemoteValue<RemoteConfigValueBool>(container, std::move(key));
}

}  // namespace jigsaw::inline remote_config
