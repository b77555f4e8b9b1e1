#include "storage/states/storage_in_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/reflect/json.hpp"
#include "storage/storage_buckets.hpp"

namespace jigsaw::inline storage {
namespace {

/// What the two layouts share. An entry is JSON until its first read, which puts the record in its place, so
/// that the document itself is the cache.
class StorageInternalWrapperBase : public IStorageInternalWrapper, public Owner {
public:
    StorageInternalWrapperBase(StorageBuckets& buckets, StateType type, ConfigStorageManage manage,
                               ConfigStorage config)
        : _buckets(buckets), _type(type), _manage(std::move(manage)), _config(std::move(config)) {
        buckets.OnStatesUpdated += {this, &StorageInternalWrapperBase::OnStorageBucketsStatesUpdated};
    }

    Record Get(std::string_view key) final {
        const StoredValue* entry = FindEntry(key);
        if (!entry) return nullptr;
        if (Record record = entry->AsRecord(*_type.codec)) return record;

        const Json* json = entry->AsJson();
        if (json && json->IsNull()) return nullptr;
        if (!json || !json->IsObject())
            throw JsonError(fmt::format("Expected a JSON object for the key {}", key));
        Record record;
        try {
            record = _type.FromJson(*json);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("The entry {} cannot be read as {}{}", key,
                                        TypeName(_type.codec->Type()), error.Members()));
        }
        CacheEntry(key, {record, *_type.codec});
        return record;
    }

protected:
    virtual const StoredValue* FindEntry(std::string_view key) = 0;
    virtual void CacheEntry(std::string_view key, StoredValue value) = 0;

    StorageBuckets& _buckets;
    const StateType _type;
    const ConfigStorageManage _manage;

private:
    void OnStorageBucketsStatesUpdated() {
        if (_manage.ManagedOnlySmartState) {
            Guarded([this] { Get(_config.KeySmartState); });
        } else if (_manage.ManagedAllKeysInStorageInternal) {
            for (const std::string& key : Keys()) Guarded([&] { Get(key); });
        }
        OnStatesUpdated();
    }

    const ConfigStorage _config;
};

/// Every record is an entry of the file.
class StorageInternalWrapper final : public StorageInternalWrapperBase {
public:
    using StorageInternalWrapperBase::StorageInternalWrapperBase;

    void Set(std::string_view key, Record record) override {
        _buckets.SetObject(key, {std::move(record), *_type.codec});
    }
    void Remove(std::string_view key) override { _buckets.Remove(key); }
    std::vector<std::string> Keys() override { return _buckets.Keys(); }

private:
    const StoredValue* FindEntry(std::string_view key) override { return _buckets.GetObject(key); }
    void CacheEntry(std::string_view key, StoredValue value) override {
        _buckets.SetObjectToCache(key, std::move(value));
    }
};

/// All records are in one entry, which leaves the file with the last of them.
class StorageInternalWrapperDictNested final : public StorageInternalWrapperBase {
public:
    using StorageInternalWrapperBase::StorageInternalWrapperBase;

    void Set(std::string_view key, Record record) override {
        if (!TryGetDictionary()) _buckets.SetObject(KeyDictionary(), StoredValue(StoredValues()));
        TryGetDictionary()->insert_or_assign(key, {std::move(record), *_type.codec});
        ReportChange();
    }

    void Remove(std::string_view key) override {
        StoredValues* dictionary = TryGetDictionary();
        if (!dictionary) return;
        dictionary->erase(key);
        if (dictionary->empty()) {
            _buckets.Remove(KeyDictionary());
        } else {
            ReportChange();
        }
    }

    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        if (const StoredValues* dictionary = TryGetDictionary()) {
            for (const auto& [key, value] : *dictionary) keys.push_back(key);
        }
        return keys;
    }

private:
    const StoredValue* FindEntry(std::string_view key) override {
        const StoredValues* dictionary = TryGetDictionary();
        return dictionary ? dictionary->TryGet(key) : nullptr;
    }

    void CacheEntry(std::string_view key, StoredValue value) override {
        TryGetDictionary()->at(key) = std::move(value);
    }

    /// Null when the entry is absent or no object.
    StoredValues* TryGetDictionary() {
        const StoredValue* entry = _buckets.GetObject(KeyDictionary());
        if (!entry) return nullptr;
        const Json* json = entry->AsJson();
        if (!json || !json->IsObject()) return entry->AsDictionary();

        const StoredValue dictionary(ToStoredValues(*json));
        _buckets.SetObjectToCache(KeyDictionary(), dictionary);
        return dictionary.AsDictionary();
    }

    void ReportChange() { _buckets.SetObject(KeyDictionary(), *_buckets.GetObject(KeyDictionary())); }
    const std::string& KeyDictionary() const { return _manage.KeyDictNested; }
};

}  // namespace

std::unique_ptr<IStorageInternalWrapper> CreateStorageInternalWrapper(StorageBuckets& buckets, StateType type,
                                                                      const ConfigStorageManage& manage,
                                                                      const ConfigStorage& config) {
    if (manage.UseDictNested)
        return std::make_unique<StorageInternalWrapperDictNested>(buckets, type, manage, config);
    return std::make_unique<StorageInternalWrapper>(buckets, type, manage, config);
}

}  // namespace jigsaw::inline storage
