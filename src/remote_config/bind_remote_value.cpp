#include "remote_config/bind_remote_value.hpp"

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline remote_config {

std::vector<BoundRemoteValue>& BoundRemoteValues() {
    return EngineLocal<std::vector<BoundRemoteValue>>();
}

}  // namespace jigsaw::inline remote_config

namespace jigsaw::ExtensionsContainer {

Binder<ProviderValueRemoteProviderValue<std::string, RemoteConfigValueString>> BindRemoteValueString(
    Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueString>(container, key);
}

Binder<ProviderValueRemoteProviderValue<int, RemoteConfigValueInt>> BindRemoteValueInt(Container& container,
                                                                                       std::string_view key) {
    return BindRemoteValue<RemoteConfigValueInt>(container, key);
}

Binder<ProviderValueRemoteProviderValue<float, RemoteConfigValueFloat>> BindRemoteValueFloat(
    Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueFloat>(container, key);
}

Binder<ProviderValueRemoteProviderValue<bool, RemoteConfigValueBool>> BindRemoteValueBool(
    Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueBool>(container, key);
}

}  // namespace jigsaw::ExtensionsContainer
