#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/codec.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {

class IProviderTextKeys {
public:
    virtual ~IProviderTextKeys() = default;
    virtual const std::vector<std::string>& GetKeys() const = 0;
};

/// A list of keys that is an asset.
class ProviderTextKeys : public IProviderTextKeys {};

class ProviderTextKeysFromList : public ProviderTextKeys {
public:
    static void Describe(Fields<ProviderTextKeysFromList>& fields);

    const std::vector<std::string>& GetKeys() const override { return ids; }
    void UpdateIds(std::vector<std::string> keys) { ids = std::move(keys); }

    std::vector<std::string> ids;
};

/// For a key that is none of those of its list. Nothing throws it: a configuration keeps the key it names.
class ExceptionNotFoundDropDownValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A key in a configuration, with the list that it may be chosen from. The game reads only `value`, and an
/// asset usually writes only that: `keyAction: close`.
class ValueTextDropdown {
public:
    struct Choice {
        std::string text;
        std::string value;
    };

    static void Describe(Fields<ValueTextDropdown>& fields);

    ValueTextDropdown() = default;
    explicit ValueTextDropdown(std::string key) : value(std::move(key)) {}

    std::string value;
    std::shared_ptr<const ProviderTextKeys> providerTextKeysAsset;

    bool IsEmpty() const { return value.empty() && !providerTextKeysAsset; }

    /// "None", and then the keys of the asset, which becomes the provider, or else of the provider.
    std::vector<Choice> GetKeys();

    /// The asset, where there is one, becomes the provider.
    void SetupProvider() {
        if (providerTextKeysAsset) _providerTextKeys = providerTextKeysAsset;
    }
    /// Offers keys where no asset does. It is no part of the value.
    void UpdateProvider(std::shared_ptr<const IProviderTextKeys> provider) {
        _providerTextKeys = std::move(provider);
    }

    bool operator==(const ValueTextDropdown& other) const {
        return value == other.value && providerTextKeysAsset == other.providerTextKeysAsset;
    }

private:
    std::shared_ptr<const IProviderTextKeys> _providerTextKeys;
};

}  // namespace jigsaw::inline app

template <>
struct jigsaw::CodecFor<jigsaw::ValueTextDropdown> {
    static void FromYaml(const YamlNode& node, ValueTextDropdown& dropdown, YamlReader& reader);
};

template <>
struct std::hash<jigsaw::ValueTextDropdown> {
    /// Of what equality compares: the key and the asset.
    std::size_t operator()(const jigsaw::ValueTextDropdown& key) const {
        return hash<string>()(key.value) * 31 + hash<const void*>()(key.providerTextKeysAsset.get());
    }
};
