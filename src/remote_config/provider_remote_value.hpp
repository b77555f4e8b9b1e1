// Where the service reads a key's text after a fetch: the remote side, or a developer's overrides.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline platform {
class IMobileSuiteSdk;
}

namespace jigsaw::inline remote_config {

class IProviderRemoteValue {
public:
    virtual ~IProviderRemoteValue() = default;
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};

/// The activated text, or else the default that was pushed.
class ProviderRemoteValuePlatform final : public IProviderRemoteValue {
public:
    explicit ProviderRemoteValuePlatform(IMobileSuiteSdk& sdk) : _sdk(sdk) {}

    std::optional<std::string> GetValue(std::string_view key) const override;

private:
    IMobileSuiteSdk& _sdk;
};

struct ConfigEditorValue {
    std::string key;
    std::string value;
    bool useValue = true;

    static void Describe(Fields<ConfigEditorValue>& fields);
};

struct ConfigEditorRemoteValues {
    std::vector<ConfigEditorValue> values;

    /// Only a key's first entry counts, even when it is switched off.
    std::optional<std::string> GetValue(std::string_view key) const;

    static void Describe(Fields<ConfigEditorRemoteValues>& fields);
};

/// Overrides alone.
class ProviderRemoteValueEditor final : public IProviderRemoteValue {
public:
    explicit ProviderRemoteValueEditor(ConfigEditorRemoteValues config) : _config(std::move(config)) {}

    std::optional<std::string> GetValue(std::string_view key) const override { return _config.GetValue(key); }

private:
    ConfigEditorRemoteValues _config;
};

/// Stored overrides, and for the other keys the remote side.
class ProviderRemoteValueEditorPlatform final : public IProviderRemoteValue {
public:
    ProviderRemoteValueEditorPlatform(IStorage<ConfigEditorRemoteValues>& storage, IMobileSuiteSdk& sdk)
        : _storage(storage), _platform(sdk) {}

    std::optional<std::string> GetValue(std::string_view key) const override;
    ConfigEditorRemoteValues GetConfig() const { return _storage.SmartState().Get(); }
    void SetConfig(ConfigEditorRemoteValues config) { _storage.SmartState().Set(std::move(config)); }

private:
    IStorage<ConfigEditorRemoteValues>& _storage;
    ProviderRemoteValuePlatform _platform;
};

namespace ExtensionsValues {

/// For development, in place of the game's binding of `ProviderRemoteValuePlatform`.
void BindProviderRemoteValueEditorPlatform(Container& container);

}  // namespace ExtensionsValues

}  // namespace jigsaw::inline remote_config
