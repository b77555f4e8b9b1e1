#include "services/collector/storage/key_value_storage.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/number_format.hpp"
#include "engine/core/parse.hpp"
#include "engine/host/preferences.hpp"

namespace jigsaw::inline services::collector {
namespace {

StorageKind KindOf(const StorageValue& value) {
    return static_cast<StorageKind>(value.index());
}

std::int64_t ParseLong(std::string_view key, const std::string& text) {
    const std::optional<std::int64_t> number = TryParseInt64(text);
    // Never the text, which is the player's own.
    if (!number) throw std::invalid_argument(fmt::format("'{}' holds no whole number", key));
    return *number;
}

}  // namespace

StorageValue ZeroOf(StorageKind kind) {
    switch (kind) {
        case StorageKind::Int: return 0;
        case StorageKind::Float: return 0.0f;
        case StorageKind::String: return std::optional<std::string>();
        case StorageKind::Bool: return false;
        case StorageKind::DateTime: return DateTime();
        case StorageKind::Long: return std::int64_t{0};
    }
    throw std::out_of_range("Unknown storage kind");
}

bool SameValue(const StorageValue& a, const StorageValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return *x == y || (std::isnan(*x) && std::isnan(y));
    }
    if (const DateTime* x = std::get_if<DateTime>(&a)) return x->Ticks() == std::get<DateTime>(b).Ticks();
    return a == b;
}

bool StorageCached::Has(std::string_view key) {
    for (const Values& values : _values) {
        if (values.contains(std::string(key))) return true;
    }
    return _storage.Has(key);
}

bool StorageCached::Has(std::string_view key, StorageKind kind) {
    return ValuesOf(kind).contains(std::string(key)) || _storage.Has(key, kind);
}

void StorageCached::SetValue(std::string_view key, StorageValue value) {
    Values& values = ValuesOf(KindOf(value));
    const auto [held, isNew] = values.try_emplace(std::string(key), value);
    if (!isNew) {
        if (SameValue(held->second, value)) return;
        held->second = value;
    }
    _storage.SetValue(key, std::move(value));
}

StorageValue StorageCached::GetValue(std::string_view key, StorageValue defaultValue) {
    Values& values = ValuesOf(KindOf(defaultValue));
    if (const auto held = values.find(std::string(key)); held != values.end()) return held->second;
    StorageValue value = _storage.GetValue(key, std::move(defaultValue));
    values.emplace(std::string(key), value);
    return value;
}

void StorageCached::ClearCacheOfData() {
    for (Values& values : _values) values.clear();
}

bool StorageComposite::Has(std::string_view key) {
    for (IStorage* storage : _storages) {
        if (storage->Has(key)) return true;
    }
    return false;
}

bool StorageComposite::Has(std::string_view key, StorageKind kind) {
    for (IStorage* storage : _storages) {
        if (storage->Has(key, kind)) return true;
    }
    return false;
}

void StorageComposite::SetValue(std::string_view key, StorageValue value) {
    for (IStorage* storage : _storages) storage->SetValue(key, value);
}

StorageValue StorageComposite::GetValue(std::string_view key, StorageValue defaultValue) {
    const StorageKind kind = KindOf(defaultValue);
    for (IStorage* storage : _storages) {
        if (storage->Has(key, kind)) return storage->GetValue(key, ZeroOf(kind));
    }
    return defaultValue;
}

bool StorageGuarded::Has(std::string_view key) {
    return _guardOperateData.CanOperateRead() && _storage.Has(key);
}

bool StorageGuarded::Has(std::string_view key, StorageKind kind) {
    return _guardOperateData.CanOperateRead() && _storage.Has(key, kind);
}

void StorageGuarded::SetValue(std::string_view key, StorageValue value) {
    if (_guardOperateData.CanOperateWrite()) _storage.SetValue(key, std::move(value));
}

StorageValue StorageGuarded::GetValue(std::string_view key, StorageValue defaultValue) {
    if (!_guardOperateData.CanOperateRead()) return defaultValue;
    return _storage.GetValue(key, std::move(defaultValue));
}

void StorageKeysCache::SetValue(std::string_view key, StorageValue value) {
    _storage.SetValue(Key(key), std::move(value));
}

StorageValue StorageKeysCache::GetValue(std::string_view key, StorageValue defaultValue) {
    return _storage.GetValue(Key(key), std::move(defaultValue));
}

bool StorageLocalPrefs::Has(std::string_view key) {
    return Preferences::HasKey(key);
}

void StorageLocalPrefs::SetValue(std::string_view key, StorageValue value) {
    const std::string text = std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>)
                return held ? "1" : "0";
            else if constexpr (std::is_same_v<T, float>)
                return FormatNumber(held);
            else if constexpr (std::is_same_v<T, std::optional<std::string>>)
                return held.value_or(std::string());
            else if constexpr (std::is_same_v<T, DateTime>)
                return std::to_string(held.Ticks());
            else
                return std::to_string(held);
        },
        value);
    Preferences::SetString(key, text);
}

StorageValue StorageLocalPrefs::GetValue(std::string_view key, StorageValue defaultValue) {
    if (!Preferences::HasKey(key)) return defaultValue;
    const std::string text = Preferences::GetString(key);
    switch (KindOf(defaultValue)) {
        case StorageKind::Int: return TryParseInt(text).value_or(std::get<int>(defaultValue));
        case StorageKind::Float: return TryParseFloat(text).value_or(std::get<float>(defaultValue));
        case StorageKind::String: return std::optional<std::string>(text);
        case StorageKind::Bool: return TryParseInt(text).value_or(std::get<bool>(defaultValue) ? 1 : 0) == 1;
        case StorageKind::DateTime: return DateTime(ParseLong(key, text));
        case StorageKind::Long: return ParseLong(key, text);
    }
    return defaultValue;
}

}  // namespace jigsaw::inline services::collector
