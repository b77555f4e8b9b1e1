#include "remote_config/bind_remote_value.hpp"

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline remote_config {

std::vector<BoundRemoteValue>& BoundRemoteValues() {
    return EngineLocal<std::vector<BoundRemoteValue>>();
}

Binder<ExtensionsContainer::ProviderValueRemoteProviderValue<std::string, RemoteConfigValueString>>
ExtensionsContainer::BindRemoteValueString(Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueString>(container, key);
}

Binder<ExtensionsContainer::ProviderValueRemoteProviderValue<int, RemoteConfigValueInt>>
ExtensionsContainer::BindRemoteValueInt(Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueInt>(container, key);
}

Binder<ExtensionsContainer::ProviderValueRemoteProviderValue<float, RemoteConfigValueFloat>>
ExtensionsContainer::BindRemoteValueFloat(Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueFloat>(container, key);
}

Binder<ExtensionsContainer::ProviderValueRemoteProviderValue<bool, RemoteConfigValueBool>>
ExtensionsContainer::BindRemoteValueBool(Container& container, std::string_view key) {
    return BindRemoteValue<RemoteConfigValueBool>(container, key);
}

}  // namespace jigsaw::inline remote_config
