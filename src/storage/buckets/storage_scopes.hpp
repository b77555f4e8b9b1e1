// A scope is the storages that hold the same data in different places; a scope index names one such place.
// The game has one place, the device, at index 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.hpp"

namespace jigsaw::inline storage {

class StoredValue;

/// Untyped entries by key.
class IStorageInternal {
public:
    virtual ~IStorageInternal() = default;

    virtual std::vector<std::string> Keys() const = 0;

    /// Makes its content equal to that of `other`.
    virtual void ReplaceWith(const IStorageInternal& other) = 0;

    /// A failure is logged and answered with false.
    virtual Task<bool> Load() = 0;
    virtual Task<> UnLoad() = 0;

    virtual void SetObject(std::string_view key, StoredValue value) = 0;
    /// Null when absent. Valid until the storage next changes.
    virtual const StoredValue* GetObject(std::string_view key) const = 0;
};

/// The storages of one scope: the one at position i is the scope's storage for scope index i.
struct ScopeStorages {
    std::vector<IStorageInternal*> Storages;

    /// Null, and logged, for an index that the scope does not have.
    IStorageInternal* GetStorageAt(int scopeIndex) const;
};

class IRegistryStoragesScopes {
public:
    virtual ~IRegistryStoragesScopes() = default;

    virtual void AddScope(std::vector<IStorageInternal*> storages) = 0;
    virtual const std::vector<ScopeStorages>& GetScopes() const = 0;
    /// In the order of their scopes. A scope without that index is logged and gives null.
    virtual std::vector<IStorageInternal*> GetStoragesFromScopeIndex(int scopeIndex) const = 0;
};

class RegistryStoragesScopes final : public IRegistryStoragesScopes {
public:
    void AddScope(std::vector<IStorageInternal*> storages) override {
        _scopes.push_back({std::move(storages)});
    }
    const std::vector<ScopeStorages>& GetScopes() const override { return _scopes; }
    std::vector<IStorageInternal*> GetStoragesFromScopeIndex(int scopeIndex) const override;

private:
    std::vector<ScopeStorages> _scopes;
};

class IServiceReplaceStorages {
public:
    virtual ~IServiceReplaceStorages() = default;

    /// Copies each scope's storage at that index over its others.
    virtual void ReplaceAllWith(int storageScopeIndex) = 0;
};

class ServiceReplaceStorages final : public IServiceReplaceStorages {
public:
    explicit ServiceReplaceStorages(IRegistryStoragesScopes& registryStoragesScopes)
        : _registryStoragesScopes(registryStoragesScopes) {}

    void ReplaceAllWith(int storageScopeIndex) override;

private:
    IRegistryStoragesScopes& _registryStoragesScopes;
};

}  // namespace jigsaw::inline storage
