// The collector component's own flat storage: string keys, six kinds of value, and decorators that cache,
// combine, guard or re-key a storage. It is apart from the game's saved state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "collections/keys_cache.hpp"
#include "engine/core/date_time.hpp"
#include "engine/core/event.hpp"
#include "engine/core/shared_event.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline services::collector {

enum class StorageKind { Int, Float, String, Bool, DateTime, Long };

/// One value of each kind; its index is its kind. A string may be none.
using StorageValue = std::variant<int, float, std::optional<std::string>, bool, DateTime, std::int64_t>;

/// 0, none, false, or the first tick.
StorageValue ZeroOf(StorageKind kind);

/// Floats are equal when both are NaN, date-times when their ticks are.
bool SameValue(const StorageValue& a, const StorageValue& b);

/// Every get answers its default when the storage holds nothing of that kind for the key. The two events are
/// each object's own, raised only by its `Call…` operations: no decorator forwards those of what it wraps.
class IStorage {
public:
    virtual ~IStorage() = default;

    void SetInt(std::string_view key, int value) { SetValue(key, value); }
    int GetInt(std::string_view key, int defaultValue) { return std::get<int>(GetValue(key, defaultValue)); }
    void SetFloat(std::string_view key, float value) { SetValue(key, value); }
    float GetFloat(std::string_view key, float defaultValue) {
        return std::get<float>(GetValue(key, defaultValue));
    }
    void SetString(std::string_view key, std::optional<std::string> value) {
        SetValue(key, std::move(value));
    }
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) {
        return std::get<std::optional<std::string>>(GetValue(key, std::move(defaultValue)));
    }
    void SetBool(std::string_view key, bool value) { SetValue(key, value); }
    bool GetBool(std::string_view key, bool defaultValue) {
        return std::get<bool>(GetValue(key, defaultValue));
    }
    void SetDateTime(std::string_view key, DateTime value) { SetValue(key, value); }
    DateTime GetDateTime(std::string_view key, DateTime defaultValue) {
        return std::get<DateTime>(GetValue(key, defaultValue));
    }
    void SetLong(std::string_view key, std::int64_t value) { SetValue(key, value); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) {
        return std::get<std::int64_t>(GetValue(key, defaultValue));
    }

    bool HasInt(std::string_view key) { return Has(key, StorageKind::Int); }
    bool HasFloat(std::string_view key) { return Has(key, StorageKind::Float); }
    bool HasString(std::string_view key) { return Has(key, StorageKind::String); }
    bool HasBool(std::string_view key) { return Has(key, StorageKind::Bool); }
    bool HasDateTime(std::string_view key) { return Has(key, StorageKind::DateTime); }
    bool HasLong(std::string_view key) { return Has(key, StorageKind::Long); }

    /// A value of any kind.
    virtual bool Has(std::string_view key) = 0;
    virtual bool Has(std::string_view key, StorageKind kind) = 0;
    /// The kind is the value's.
    virtual void SetValue(std::string_view key, StorageValue value) = 0;
    /// A value of the default's kind.
    virtual StorageValue GetValue(std::string_view key, StorageValue defaultValue) = 0;

    void CallStorageMerged(IStorage& containerFrom, IStorage& containerTo) {
        StorageMerged(containerFrom, containerTo);
    }
    void CallStorageChangedExternally() { StorageChangedExternally(); }

    /// The storage merged from, and the one merged into. Any thread may join and leave either event.
    SharedEvent<IStorage&, IStorage&> StorageMerged;
    SharedEvent<> StorageChangedExternally;
};

class IGuardOperateData {
public:
    virtual ~IGuardOperateData() = default;
    virtual bool CanOperateRead() = 0;
    virtual bool CanOperateWrite() = 0;
};

struct ResponseLoader {
    bool Status = false;
    std::exception_ptr Exception;
};

class ILoaderAsync {
public:
    virtual ~ILoaderAsync() = default;
    virtual Task<ResponseLoader> Load() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Clear() = 0;
};

class ILoader {
public:
    virtual ~ILoader() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() = 0;
};

/// Drops copies held in memory, so that the next reads go to the store behind.
class IHandlerClearDataCacheRemote {
public:
    virtual ~IHandlerClearDataCacheRemote() = default;
    virtual void ClearCacheOfData() = 0;
};

// Contracts for those who compose storages of their own; the collector itself makes none of them.

class IFactoryStorage {
public:
    virtual ~IFactoryStorage() = default;
    virtual std::shared_ptr<IStorage> Create(std::string_view id) = 0;
};

class IBinderId {
public:
    virtual ~IBinderId() = default;
    virtual void BindId(std::string_view id) = 0;
};

class IBinderPath {
public:
    virtual ~IBinderPath() = default;
    virtual void BindPath(std::string_view path) = 0;
};

template <class T>
class IValueContainer {
public:
    virtual ~IValueContainer() = default;
    virtual T Value() const = 0;
    /// With the new value.
    Event<const T&> OnChanged;
};

/// Lets reads and writes through once the loader has loaded, asking it every time.
class GuardOperateDataByLoader final : public IGuardOperateData {
public:
    explicit GuardOperateDataByLoader(ILoaderAsync& loaderAsync) : _loaderAsync(loaderAsync) {}
    bool CanOperateRead() override { return _loaderAsync.IsLoaded(); }
    bool CanOperateWrite() override { return _loaderAsync.IsLoaded(); }

private:
    ILoaderAsync& _loaderAsync;
};

/// Keeps what it has read or written, per kind, and writes through only what changes. A default that a get
/// answered is kept too, and counts as held from then on.
class StorageCached final : public IStorage, public IHandlerClearDataCacheRemote {
public:
    explicit StorageCached(IStorage& storage) : _storage(storage) {}

    bool Has(std::string_view key) override;
    bool Has(std::string_view key, StorageKind kind) override;
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;
    void ClearCacheOfData() override;

private:
    using Values = std::unordered_map<std::string, StorageValue>;

    Values& ValuesOf(StorageKind kind) { return _values[static_cast<std::size_t>(kind)]; }

    IStorage& _storage;
    std::array<Values, 6> _values;
};

/// Writes to every storage in order; reads from the first that holds the key in that kind. The list is
/// read afresh on every call.
class StorageComposite final : public IStorage {
public:
    explicit StorageComposite(const std::vector<IStorage*>& storages) : _storages(storages) {}

    bool Has(std::string_view key) override;
    bool Has(std::string_view key, StorageKind kind) override;
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;

private:
    const std::vector<IStorage*>& _storages;
};

/// Drops writes and answers defaults while the guard says no, without a word.
class StorageGuarded final : public IStorage {
public:
    StorageGuarded(IStorage& storage, IGuardOperateData& guardOperateData)
        : _storage(storage), _guardOperateData(guardOperateData) {}

    bool Has(std::string_view key) override;
    bool Has(std::string_view key, StorageKind kind) override;
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;

private:
    IStorage& _storage;
    IGuardOperateData& _guardOperateData;
};

/// Puts every key through the cache before the storage sees it.
class StorageKeysCache final : public IStorage {
public:
    StorageKeysCache(IStorage& storage, IKeysCache& keysCache) : _storage(storage), _keysCache(keysCache) {}

    bool Has(std::string_view key) override { return _storage.Has(Key(key)); }
    bool Has(std::string_view key, StorageKind kind) override { return _storage.Has(Key(key), kind); }
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;

private:
    const std::string& Key(std::string_view key) { return _keysCache.GetKey(std::string(key)); }

    IStorage& _storage;
    IKeysCache& _keysCache;
};

/// The game's preferences, where every value is a text. Booleans are 1 and 0; longs and date-times are
/// decimal texts, and one that does not parse throws to the caller. It never saves the preferences itself.
class StorageLocalPrefs final : public IStorage {
public:
    bool Has(std::string_view key) override;
    /// Whatever kind the key holds.
    bool Has(std::string_view key, StorageKind) override { return Has(key); }
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;
};

}  // namespace jigsaw::inline services::collector
