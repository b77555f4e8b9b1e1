/*
 * Finds a key's text in the remote SDK or in a developer's stored overrides. The development
 * provider asks the overrides first and falls back to the platform when they give nothing. An
 * absent optional means no text, while an empty text is an answer like any other, so an override
 * can blank a key. Overrides are fetched from storage at each lookup, so SetConfig counts from the
 * next one.
 */
#include "remote_config/provider_remote_value.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline remote_config {

std::optional<std::string> ProviderRemoteValuePlatform::GetValue(std::string_view key) const {
    const IRemoteConfigSdk* remote = _sdk.RemoteConfig();
    if (!remote) return std::nullopt;
    return remote->GetValue(key);
}

void ConfigEditorValue::Describe(Fields<ConfigEditorValue>& fields) {
    fields("key", &ConfigEditorValue::key);
    fields("value", &ConfigEditorValue::value);
    fields("useValue", &ConfigEditorValue::useValue);
}

void ConfigEditorRemoteValues::Describe(Fields<ConfigEditorRemoteValues>& fields) {
    fields("values", &ConfigEditorRemoteValues::values);
}

std::optional<std::string> ConfigEditorRemoteValues::GetValue(std::string_view key) const {
    // With a=1 switched off and then a=2 switched on, a gives nullopt, since the search stops at
    // the first entry.
    const auto entry = std::ranges::find(values, key, &ConfigEditorValue::key);
    if (entry == values.end() || !entry->useValue) return std::nullopt;
    return entry->value;
}

std::optional<std::string> ProviderRemoteValueEditorPlatform::GetValue(std::string_view key) const {
    if (auto overridden = GetConfig().GetValue(key)) return overridden;
    return _platform.GetValue(key);
}

void ExtensionsValues::BindProviderRemoteValueEditorPlatform(Container& container) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<ConfigEditorRemoteValues>(
        container, "ConfigEditorRemoteValues");
    // Its own class is bound as well because the interface lacks GetConfig and SetConfig.
    container.Bind<ProviderRemoteValueEditorPlatform>()
        .As<IProviderRemoteValue, ProviderRemoteValueEditorPlatform>();
}

}  // namespace jigsaw::inline remote_config
