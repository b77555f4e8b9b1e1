// One key of a collector storage as a typed value with a default, and a family of keys made from one
// template. They hold no copy: every read goes to the storage.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/owner.hpp"
#include "services/collector/storage/key_value_storage.hpp"

namespace jigsaw::inline services::collector {

/// A fixed default, or one made afresh on every read.
template <class T>
class ContainerDefaultValue {
public:
    explicit ContainerDefaultValue(T defaultValue) : _defaultValue(std::move(defaultValue)) {}
    explicit ContainerDefaultValue(std::function<T()> buildDefaultValue)
        : _buildDefaultValue(std::move(buildDefaultValue)) {}

    T Get() const { return _buildDefaultValue ? _buildDefaultValue() : _defaultValue; }

private:
    std::function<T()> _buildDefaultValue;
    T _defaultValue{};
};

template <class T>
class IStorageValueContainer {
public:
    virtual ~IStorageValueContainer() = default;

    virtual T GetValue() = 0;
    virtual void SetValue(T state) = 0;

    /// Each hands the value read now to its handlers; with none, nothing is read.
    void NotifyChanged() {
        if (!OnChanged.IsEmpty()) OnChanged(GetValue());
    }
    void NotifyChangedExternally() {
        if (!OnChangedExternally.IsEmpty()) OnChangedExternally(GetValue());
    }

    Event<T> OnChanged;
    Event<T> OnChangedExternally;
};

/// One key as a value of T, which its concrete kind reads and writes through the storage's own typed calls.
template <class T>
class StorageValueContainer : public IStorageValueContainer<T>, public Owner {
public:
    /// Hears of the storage's outside changes; with `isMerged` it also carries its value across merges.
    StorageValueContainer(IStorage& storage, bool isMerged, std::string key, T defaultValue)
        : Key(std::move(key)), Storage(storage), _containerDefaultValue(std::move(defaultValue)) {
        Storage.StorageChangedExternally += {this, &StorageValueContainer::NotifyChangedExternally};
        if (isMerged) Storage.StorageMerged += {this, &StorageValueContainer::MergeStorage};
    }

    /// Learns of outside changes only through `NotifyChangedExternally`.
    StorageValueContainer(IStorage& storage, bool isMerged, std::string key,
                          std::function<T()> buildDefaultValue)
        : Key(std::move(key)), Storage(storage), _containerDefaultValue(std::move(buildDefaultValue)) {
        if (isMerged) Storage.StorageMerged += {this, &StorageValueContainer::MergeStorage};
    }

    T GetValue() override { return GetFromStorage(Storage); }

    /// Writes and tells, also when the value is the one held.
    void SetValue(T value) override {
        SetToStorage(Storage, std::move(value));
        this->NotifyChanged();
    }

    /// A value of any kind under the key.
    bool HasValue() { return Storage.Has(Key); }

    const std::string Key;
    IStorage& Storage;

protected:
    virtual T GetFromStorage(IStorage& storage) const = 0;
    virtual void SetToStorage(IStorage& storage, T value) const = 0;

    virtual void OnMergeStorage(IStorage& storageFrom, IStorage& storageTo) {
        const T from = GetFromStorage(storageFrom);
        // A text of none is compared with nothing: it is always carried across.
        bool isNone = false;
        if constexpr (std::is_same_v<T, std::optional<std::string>>) isNone = !from;
        if (!isNone && SameValue(StorageValue(from), StorageValue(GetFromStorage(storageTo)))) return;
        SetToStorage(storageTo, from);
        this->NotifyChanged();
        this->NotifyChangedExternally();
    }

    /// Made afresh on every read when it comes from a function.
    T DefaultValue() const { return _containerDefaultValue.Get(); }

private:
    void MergeStorage(IStorage& storageFrom, IStorage& storageTo) { OnMergeStorage(storageFrom, storageTo); }

    ContainerDefaultValue<T> _containerDefaultValue;
};

class StorageValueContainerBool final : public StorageValueContainer<bool> {
public:
    using StorageValueContainer::StorageValueContainer;

protected:
    bool GetFromStorage(IStorage& storage) const override { return storage.GetBool(Key, DefaultValue()); }
    void SetToStorage(IStorage& storage, bool value) const override { storage.SetBool(Key, value); }
};

class StorageValueContainerDateTime final : public StorageValueContainer<DateTime> {
public:
    using StorageValueContainer::StorageValueContainer;

protected:
    DateTime GetFromStorage(IStorage& storage) const override {
        return storage.GetDateTime(Key, DefaultValue());
    }
    void SetToStorage(IStorage& storage, DateTime value) const override { storage.SetDateTime(Key, value); }
};

class StorageValueContainerFloat final : public StorageValueContainer<float> {
public:
    using StorageValueContainer::StorageValueContainer;

protected:
    float GetFromStorage(IStorage& storage) const override { return storage.GetFloat(Key, DefaultValue()); }
    void SetToStorage(IStorage& storage, float value) const override { storage.SetFloat(Key, value); }
};

class StorageValueContainerInt final : public StorageValueContainer<int> {
public:
    using StorageValueContainer::StorageValueContainer;

protected:
    int GetFromStorage(IStorage& storage) const override { return storage.GetInt(Key, DefaultValue()); }
    void SetToStorage(IStorage& storage, int value) const override { storage.SetInt(Key, value); }
};

class StorageValueContainerString final : public StorageValueContainer<std::optional<std::string>> {
public:
    using StorageValueContainer::StorageValueContainer;

protected:
    std::optional<std::string> GetFromStorage(IStorage& storage) const override {
        return storage.GetString(Key, DefaultValue());
    }
    void SetToStorage(IStorage& storage, std::optional<std::string> value) const override {
        storage.SetString(Key, std::move(value));
    }
};

/// Values under the keys that a template such as "level_{0}" makes of nested keys. A merge carries the keys
/// of `keysRange` alone, absent ones as the default.
template <class TValue, class TNestedKey>
class DataStorageValueNested : public Owner {
public:
    DataStorageValueNested(IStorage& storage, bool isMerged, std::string keyTemplate, TValue defaultValue,
                           std::vector<TNestedKey> keysRange)
        : Storage(storage),
          DefaultValue(std::move(defaultValue)),
          KeyTemplate(std::move(keyTemplate)),
          _keysRange(std::move(keysRange)) {
        if (isMerged) Storage.StorageMerged += {this, &DataStorageValueNested::MergeStorage};
    }

    void SetValue(const TNestedKey& nestedKey, TValue value) {
        SetToStorage(Storage, GetKey(nestedKey), value);
    }
    TValue GetValue(const TNestedKey& nestedKey) { return GetFromStorage(Storage, GetKey(nestedKey)); }
    bool HasValue(const TNestedKey& nestedKey) { return Storage.Has(GetKey(nestedKey)); }

    /// After a merge has carried the values.
    Event<> ValueExternallyChanged;

    IStorage& Storage;
    const TValue DefaultValue;
    const std::string KeyTemplate;

protected:
    /// Throws fmt::format_error for a template that does not read.
    std::string GetKey(const TNestedKey& nestedKey) const {
        return fmt::format(fmt::runtime(KeyTemplate), nestedKey);
    }

    virtual TValue GetFromStorage(IStorage& storage, const std::string& key) const = 0;
    virtual void SetToStorage(IStorage& storage, const std::string& key, TValue value) const = 0;

    virtual void OnMergeStorage(IStorage& storageFrom, IStorage& storageTo) {
        for (const TNestedKey& nestedKey : _keysRange) {
            const std::string key = GetKey(nestedKey);
            SetToStorage(storageTo, key, GetFromStorage(storageFrom, key));
        }
        ValueExternallyChanged();
    }

private:
    void MergeStorage(IStorage& storageFrom, IStorage& storageTo) { OnMergeStorage(storageFrom, storageTo); }

    std::vector<TNestedKey> _keysRange;
};

template <class TNestedKey>
class DataStorageValueNestedBool final : public DataStorageValueNested<bool, TNestedKey> {
public:
    using DataStorageValueNested<bool, TNestedKey>::DataStorageValueNested;

protected:
    bool GetFromStorage(IStorage& storage, const std::string& key) const override {
        return storage.GetBool(key, this->DefaultValue);
    }
    void SetToStorage(IStorage& storage, const std::string& key, bool value) const override {
        storage.SetBool(key, value);
    }
};

template <class TNestedKey>
class DataStorageValueNestedFloat final : public DataStorageValueNested<float, TNestedKey> {
public:
    using DataStorageValueNested<float, TNestedKey>::DataStorageValueNested;

protected:
    float GetFromStorage(IStorage& storage, const std::string& key) const override {
        return storage.GetFloat(key, this->DefaultValue);
    }
    void SetToStorage(IStorage& storage, const std::string& key, float value) const override {
        storage.SetFloat(key, value);
    }
};

template <class TNestedKey>
class DataStorageValueNestedInt final : public DataStorageValueNested<int, TNestedKey> {
public:
    using DataStorageValueNested<int, TNestedKey>::DataStorageValueNested;

protected:
    int GetFromStorage(IStorage& storage, const std::string& key) const override {
        return storage.GetInt(key, this->DefaultValue);
    }
    void SetToStorage(IStorage& storage, const std::string& key, int value) const override {
        storage.SetInt(key, value);
    }
};

template <class TNestedKey>
class DataStorageValueNestedString final
    : public DataStorageValueNested<std::optional<std::string>, TNestedKey> {
public:
    using DataStorageValueNested<std::optional<std::string>, TNestedKey>::DataStorageValueNested;

protected:
    std::optional<std::string> GetFromStorage(IStorage& storage, const std::string& key) const override {
        return storage.GetString(key, this->DefaultValue);
    }
    void SetToStorage(IStorage& storage, const std::string& key,
                      std::optional<std::string> value) const override {
        storage.SetString(key, std::move(value));
    }
};

}  // namespace jigsaw::inline services::collector
