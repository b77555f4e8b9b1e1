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

/// T is one of the storage's kinds: int, float, an optional text, bool, DateTime or a 64-bit integer.
template <class T>
class StorageValueContainer final : public IStorageValueContainer<T>, public Owner {
public:
    /// Hears of the storage's outside changes; with `isMerged` it also carries its value across merges.
    StorageValueContainer(IStorage& storage, bool isMerged, std::string key, T defaultValue)
        : Key(std::move(key)), Storage(storage), _containerDefaultValue(std::move(defaultValue)) {
        Storage.StorageChangedExternally += {this, &StorageValueContainer::NotifyChangedExternally};
        if (isMerged) Storage.StorageMerged += {this, &StorageValueContainer::OnMergeStorage};
    }

    /// Learns of outside changes only through `NotifyChangedExternally`.
    StorageValueContainer(IStorage& storage, bool isMerged, std::string key,
                          std::function<T()> buildDefaultValue)
        : Key(std::move(key)), Storage(storage), _containerDefaultValue(std::move(buildDefaultValue)) {
        if (isMerged) Storage.StorageMerged += {this, &StorageValueContainer::OnMergeStorage};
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

private:
    T GetFromStorage(IStorage& storage) const {
        return std::get<T>(storage.GetValue(Key, StorageValue(_containerDefaultValue.Get())));
    }

    void SetToStorage(IStorage& storage, T value) const {
        storage.SetValue(Key, StorageValue(std::move(value)));
    }

    void OnMergeStorage(IStorage& storageFrom, IStorage& storageTo) {
        const T from = GetFromStorage(storageFrom);
        // A text of none is compared with nothing: it is always carried across.
        bool isNone = false;
        if constexpr (std::is_same_v<T, std::optional<std::string>>) isNone = !from;
        if (!isNone && SameValue(StorageValue(from), StorageValue(GetFromStorage(storageTo)))) return;
        SetToStorage(storageTo, from);
        this->NotifyChanged();
        this->NotifyChangedExternally();
    }

    ContainerDefaultValue<T> _containerDefaultValue;
};

using StorageValueContainerBool = StorageValueContainer<bool>;
using StorageValueContainerDateTime = StorageValueContainer<DateTime>;
using StorageValueContainerFloat = StorageValueContainer<float>;
using StorageValueContainerInt = StorageValueContainer<int>;
using StorageValueContainerString = StorageValueContainer<std::optional<std::string>>;

/// Values under the keys that a template such as "level_{0}" makes of nested keys. A merge carries the keys
/// of `keysRange` alone, absent ones as the default.
template <class TValue, class TNestedKey>
class DataStorageValueNested final : public Owner {
public:
    DataStorageValueNested(IStorage& storage, bool isMerged, std::string keyTemplate, TValue defaultValue,
                           std::vector<TNestedKey> keysRange)
        : Storage(storage),
          DefaultValue(std::move(defaultValue)),
          KeyTemplate(std::move(keyTemplate)),
          _keysRange(std::move(keysRange)) {
        if (isMerged) Storage.StorageMerged += {this, &DataStorageValueNested::OnMergeStorage};
    }

    void SetValue(const TNestedKey& nestedKey, TValue value) {
        SetToStorage(Storage, GetKey(nestedKey), value);
    }
    TValue GetValue(const TNestedKey& nestedKey) { return GetFromStorage(Storage, GetKey(nestedKey)); }
    bool HasValue(const TNestedKey& nestedKey) { return Storage.Has(GetKey(nestedKey)); }

    /// Throws fmt::format_error for a template that does not read.
    std::string GetKey(const TNestedKey& nestedKey) const {
        return fmt::format(fmt::runtime(KeyTemplate), nestedKey);
    }

    /// After a merge has carried the values.
    Event<> ValueExternallyChanged;

    IStorage& Storage;
    const TValue DefaultValue;
    const std::string KeyTemplate;

private:
    TValue GetFromStorage(IStorage& storage, const std::string& key) const {
        return std::get<TValue>(storage.GetValue(key, StorageValue(DefaultValue)));
    }

    void SetToStorage(IStorage& storage, const std::string& key, TValue value) const {
        storage.SetValue(key, StorageValue(std::move(value)));
    }

    void OnMergeStorage(IStorage& storageFrom, IStorage& storageTo) {
        for (const TNestedKey& nestedKey : _keysRange) {
            const std::string key = GetKey(nestedKey);
            SetToStorage(storageTo, key, GetFromStorage(storageFrom, key));
        }
        ValueExternallyChanged();
    }

    std::vector<TNestedKey> _keysRange;
};

template <class TNestedKey>
using DataStorageValueNestedBool = DataStorageValueNested<bool, TNestedKey>;
template <class TNestedKey>
using DataStorageValueNestedFloat = DataStorageValueNested<float, TNestedKey>;
template <class TNestedKey>
using DataStorageValueNestedInt = DataStorageValueNested<int, TNestedKey>;
template <class TNestedKey>
using DataStorageValueNestedString = DataStorageValueNested<std::optional<std::string>, TNestedKey>;

}  // namespace jigsaw::inline services::collector
