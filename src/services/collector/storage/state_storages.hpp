// Whole state objects by text key, in the collector component's storage: the contract, a store made lazily
// from a factory, a store of stores, decorators that cache, guard or re-key, and one in the game's
// preferences as JSON. States of object type are shared pointers, so a cached state is the object itself.
// Used from one thread at a time.
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/host/preferences.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/storage/key_value_storage.hpp"
#include "services/collector/storage/serializers.hpp"

namespace jigsaw::inline services::collector {

template <class T>
class IStorageStates {
public:
    virtual ~IStorageStates() = default;

    /// None where the keys cannot be known, which is not the same as none held.
    virtual std::optional<std::vector<std::string>> KeysOfStates() = 0;
    virtual void SetState(const std::string& key, T value) = 0;
    virtual T GetState(const std::string& key, T defaultValue) = 0;
    virtual void DeleteState(const std::string& key) = 0;
    virtual bool Has(const std::string& key) = 0;
};

template <class T>
class IFactoryStorageStates {
public:
    virtual ~IFactoryStorageStates() = default;
    virtual std::unique_ptr<IStorageStates<T>> CreateStateContainer() = 0;
};

/// One backing store, made by the factory when first needed. Without a guard everything goes through;
/// with one, reads and writes go through while it allows them. A deletion always does.
template <class TState>
class StorageStatesSingle final : public IStorageStates<TState> {
public:
    /// The factory and the guard, if any, must outlive the store.
    explicit StorageStatesSingle(IFactoryStorageStates<TState>& factory,
                                 IGuardOperateData* guardOperateData = nullptr)
        : _factory(factory), _guardOperateData(guardOperateData) {}

    std::optional<std::vector<std::string>> KeysOfStates() override {
        if (!CanRead() || !Container()) return std::nullopt;
        return Container()->KeysOfStates();
    }
    void SetState(const std::string& key, TState value) override {
        if (CanWrite()) Container()->SetState(key, std::move(value));
    }
    TState GetState(const std::string& key, TState defaultValue) override {
        return CanRead() ? Container()->GetState(key, std::move(defaultValue)) : defaultValue;
    }
    void DeleteState(const std::string& key) override { Container()->DeleteState(key); }
    bool Has(const std::string& key) override { return CanRead() && Container()->Has(key); }

private:
    bool CanRead() const { return !_guardOperateData || _guardOperateData->CanOperateRead(); }
    bool CanWrite() const { return !_guardOperateData || _guardOperateData->CanOperateWrite(); }

    IStorageStates<TState>* Container() {
        if (!_container) _container = _factory.CreateStateContainer();
        return _container.get();
    }

    IFactoryStorageStates<TState>& _factory;
    IGuardOperateData* _guardOperateData;
    std::unique_ptr<IStorageStates<TState>> _container;
};

/// A store of stores by name, each made on first request. Its keys are those of all the inner stores, in the
/// order in which the stores were made.
template <class TState>
class StorageStatesNested final : public IStorageStates<IStorageStates<TState>*> {
public:
    explicit StorageStatesNested(IFactoryStorageStates<TState>& factory) : _factory(factory) {}

    std::optional<std::vector<std::string>> KeysOfStates() override {
        std::vector<std::string> keys;
        for (auto& [name, container] : _containers) {
            if (auto inner = container->KeysOfStates()) keys.insert(keys.end(), inner->begin(), inner->end());
        }
        return keys;
    }
    /// Throws std::logic_error: the inner stores are made here, not given.
    void SetState(const std::string&, IStorageStates<TState>*) override {
        throw std::logic_error("A store of stores makes its stores itself");
    }
    IStorageStates<TState>* GetState(const std::string& key, IStorageStates<TState>*) override {
        return Inner(key);
    }
    /// A later request makes a fresh store.
    void DeleteState(const std::string& key) override { _containers.erase(key); }
    bool Has(const std::string& key) override { return Inner(key) != nullptr; }

private:
    IStorageStates<TState>* Inner(const std::string& key) {
        auto& container = _containers[key];
        if (!container) container = _factory.CreateStateContainer();
        return container.get();
    }

    IFactoryStorageStates<TState>& _factory;
    OrderedMap<std::string, std::unique_ptr<IStorageStates<TState>>> _containers;
};

/// Keeps what it has read or written; every set writes through. A default that a get answered is kept.
template <class T>
class StorageStatesCached final : public IStorageStates<T>, public IHandlerClearDataCacheRemote {
public:
    explicit StorageStatesCached(IStorageStates<T>& storageStates) : _storageStates(storageStates) {}

    std::optional<std::vector<std::string>> KeysOfStates() override { return _storageStates.KeysOfStates(); }
    void SetState(const std::string& key, T value) override {
        _values.insert_or_assign(key, value);
        _storageStates.SetState(key, std::move(value));
    }
    T GetState(const std::string& key, T defaultValue) override {
        if (const auto held = _values.find(key); held != _values.end()) return held->second;
        T value = _storageStates.GetState(key, std::move(defaultValue));
        _values.insert_or_assign(key, value);
        return value;
    }
    void DeleteState(const std::string& key) override {
        _values.erase(key);
        _storageStates.DeleteState(key);
    }
    bool Has(const std::string& key) override { return _storageStates.Has(key); }
    void ClearCacheOfData() override { _values.clear(); }

private:
    IStorageStates<T>& _storageStates;
    std::map<std::string, T> _values;
};

/// Drops changes and answers defaults while the guard says no. The keys are always asked.
template <class TState>
class StorageStatesGuarded final : public IStorageStates<TState> {
public:
    StorageStatesGuarded(IStorageStates<TState>& storageStates, IGuardOperateData& guardOperateData)
        : _storageStates(storageStates), _guardOperateData(guardOperateData) {}

    std::optional<std::vector<std::string>> KeysOfStates() override { return _storageStates.KeysOfStates(); }
    void SetState(const std::string& key, TState value) override {
        if (_guardOperateData.CanOperateWrite()) _storageStates.SetState(key, std::move(value));
    }
    TState GetState(const std::string& key, TState defaultValue) override {
        return _guardOperateData.CanOperateRead() ? _storageStates.GetState(key, std::move(defaultValue))
                                                  : defaultValue;
    }
    void DeleteState(const std::string& key) override {
        if (_guardOperateData.CanOperateWrite()) _storageStates.DeleteState(key);
    }
    bool Has(const std::string& key) override {
        return _guardOperateData.CanOperateRead() && _storageStates.Has(key);
    }

private:
    IStorageStates<TState>& _storageStates;
    IGuardOperateData& _guardOperateData;
};

/// Puts each key through the cache; the keys listed are those stored.
template <class TState>
class StorageStatesKeysCache final : public IStorageStates<TState> {
public:
    StorageStatesKeysCache(IStorageStates<TState>& storageStates, IKeysCache& keysCache)
        : _storageStates(storageStates), _keysCache(keysCache) {}

    std::optional<std::vector<std::string>> KeysOfStates() override { return _storageStates.KeysOfStates(); }
    void SetState(const std::string& key, TState value) override {
        _storageStates.SetState(_keysCache.GetKey(key), std::move(value));
    }
    TState GetState(const std::string& key, TState defaultValue) override {
        return _storageStates.GetState(_keysCache.GetKey(key), std::move(defaultValue));
    }
    void DeleteState(const std::string& key) override { _storageStates.DeleteState(_keysCache.GetKey(key)); }
    bool Has(const std::string& key) override { return _storageStates.Has(_keysCache.GetKey(key)); }

private:
    IStorageStates<TState>& _storageStates;
    IKeysCache& _keysCache;
};

/// Each state as JSON under its key in the game's preferences, which it never saves itself. A stored text
/// that does not read is logged and answers the default.
template <class TState>
class StorageStatesLocalPrefs final : public IStorageStates<TState> {
public:
    /// The logger must outlive the store.
    explicit StorageStatesLocalPrefs(IInternalLogger& logger, SharedSerializer serializer = nullptr)
        : _logger(logger), _serializer(SerializerJsonLibrary::OrDefault(std::move(serializer))) {}

    /// Throws std::logic_error: the preferences cannot list their keys.
    std::optional<std::vector<std::string>> KeysOfStates() override {
        throw std::logic_error("The preferences cannot list all their keys");
    }
    void SetState(const std::string& key, TState value) override {
        Preferences::SetString(key, _serializer->Serialize(value));
    }
    TState GetState(const std::string& key, TState defaultValue) override {
        if (!Preferences::HasKey(key)) return defaultValue;
        try {
            return _serializer->Deserialize<TState>(Preferences::GetString(key), defaultValue);
        } catch (...) {
            _logger.LogException(std::current_exception());
            return defaultValue;
        }
    }
    void DeleteState(const std::string& key) override {
        if (Preferences::HasKey(key)) Preferences::DeleteKey(key);
    }
    bool Has(const std::string& key) override { return Preferences::HasKey(key); }

private:
    IInternalLogger& _logger;
    SharedSerializer _serializer;
};

}  // namespace jigsaw::inline services::collector
