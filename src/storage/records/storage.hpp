// How a feature keeps saved state. docs/storage.md explains it; "bind_storage.hpp" says where a state lives.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "storage/records/cache_values.hpp"

namespace jigsaw::inline storage {

/// Moves the records of one type in and out of the place where they are kept.
class IStorageInternalWrapper {
public:
    using Record = std::shared_ptr<const void>;

    virtual ~IStorageInternalWrapper() = default;

    /// False, with null in `value`, when there is none. One that cannot be converted is left as it is, and
    /// either reported once and not found, or thrown.
    virtual bool GetValueFromStorageInternal(std::string_view key, Record& value) = 0;
    virtual void SetStorageInternal(std::string_view key, Record state) = 0;
    virtual void RemoveStorageInternal(std::string_view key) = 0;
    virtual std::vector<std::string> GetKeysFromStorageInternal() = 0;
    virtual bool Has(std::string_view key) {
        Record value;
        return GetValueFromStorageInternal(key, value);
    }
    /// Those that a load reads at once; the others wait for their first read.
    virtual std::vector<std::string> KeysReadAtLoad() { return {}; }
    /// Where the record is kept, such as "the entry StateWallet of /data/storage/default/default_1", for a
    /// line of the log: never what it holds.
    virtual std::string Where(std::string_view key) const = 0;

    Event<> OnStatesUpdated;
};

/// What storages of every type share. Main thread only.
class StorageBase {
public:
    StorageBase(const StorageBase&) = delete;
    virtual ~StorageBase();

    /// Those of the whole file, which other types may share. A preferences storage throws std::logic_error.
    std::vector<std::string> Keys() const;

    /// A record that cannot be converted is logged and counts as absent.
    bool Has(std::string_view key) const;
    void Remove(std::string_view key);
    /// As `IStorageInternalWrapper::Where`.
    std::string Where(std::string_view key) const;

    /// Raised when the file has been loaded, which happens once, early in the start-up. Never by `Set`.
    Event<> OnStatesUpdated;

protected:
    using Record = IStorageInternalWrapper::Record;

    /// Whether the records read and set are kept in memory, so that a later read of the same key asks the
    /// wrapper nothing.
    enum class Caching { None, Records };

    StorageBase(std::unique_ptr<IStorageInternalWrapper> wrapper, Caching caching);

    Record GetRecord(std::string_view key) const;
    void SetRecord(std::string_view key, Record record);

private:
    /// The reload, after each load of the file.
    void OnStorageBucketsStatesUpdated();
    /// Reads the keys that the storage manages into its cache.
    void DoGetValues();

    std::unique_ptr<IStorageInternalWrapper> _storageInternalWrapper;
    /// What was found or set, by key; misses are not kept.
    std::optional<CacheValues<Record>> _statesCached;
};

template <class T>
class IStorage;

/// A storage's record under its one fixed key.
template <class T>
class StorageSmartState {
public:
    StorageSmartState(IStorage<T>& storage, std::string key) : _storage(storage), _key(std::move(key)) {}

    T Get() const { return _storage.Get(_key); }
    void Set(T state) const { _storage.Set(_key, std::move(state)); }
    bool Has() const { return _storage.Has(_key); }

private:
    IStorage<T>& _storage;
    std::string _key;
};

/// Saved records of one type, by key. They are values: whoever changes one calls `Set`, which is cheap and
/// reaches the disk within about half a second. Nothing is found until the start-up has loaded the file.
template <class T>
class IStorage : public StorageBase {
public:
    /// `T{}` when there is no record, and, after a report, when it cannot be converted.
    T Get(std::string_view key) const {
        const Record record = GetRecord(key);
        return record ? *static_cast<const T*>(record.get()) : T{};
    }

    /// The same without the copy, for a large record that is read often; null where `Get` gives `T{}`. A
    /// later `Set` does not show in it.
    std::shared_ptr<const T> Find(std::string_view key) const {
        return std::static_pointer_cast<const T>(GetRecord(key));
    }

    void Set(std::string_view key, T state) { SetRecord(key, std::make_shared<const T>(std::move(state))); }

    const StorageSmartState<T>& SmartState() const { return _smartState; }

protected:
    IStorage(std::unique_ptr<IStorageInternalWrapper> wrapper, std::string keySmartState,
             Caching caching = Caching::None)
        : StorageBase(std::move(wrapper), caching), _smartState(*this, std::move(keySmartState)) {}

private:
    StorageSmartState<T> _smartState;
};

}  // namespace jigsaw::inline storage
