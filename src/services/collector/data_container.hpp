// The collector client's own saved state: one record of texts under keys, kept in the preferences under
// "bi_analytics_user_data", with typed access on top. It is read on first use and reaches the disk only
// through `Save`. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/date_time.hpp"
#include "engine/core/decimal.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/enums.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services::collector {

/// The client's face of the game's preferences, where every value is a text: numbers in the invariant form,
/// booleans as 1 and 0, dates as UTC file times. A getter answers its default for a missing key, and a
/// number's also for a text that does not read. Nothing reaches the disk before `Save`, but `SetEnum`.
struct PreferencesStorage {
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string value);
    static bool Has(std::string_view key);
    static void Delete(std::string_view key);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);

    /// Whether the stored number is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    /// The minimum date is kept as -1. A number that is no date reads as the default.
    static DateTime GetDateTime(std::string_view key, DateTime defaultValue = DateTime::MinValue);
    static void SetDateTime(std::string_view key, DateTime value);

    /// By the enumerator's name; one that names none reads as the default.
    template <class E>
    static E GetEnum(std::string_view key, E defaultValue = {}) {
        if (!Has(key)) return defaultValue;
        return ParseEnum<E>(GetString(key)).value_or(defaultValue);
    }
    /// Saves the preferences at once.
    template <class E>
    static void SetEnum(std::string_view key, E value) {
        SetString(key, EnumName(value));
        Save();
    }

    /// A text that is empty or does not read gives the default; the second is written to the error log.
    template <class T>
    static T GetObject(std::string_view key, T defaultValue = {}) {
        const std::string text = GetString(key);
        if (text.empty()) return defaultValue;
        try {
            T value{};
            FillFromJson(Json::Parse(text), value);
            return value;
        } catch (const std::exception& error) {
            ReportUnreadable(key, error);
            return defaultValue;
        }
    }
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        SetString(key, ToJson(value));
    }

    static void Save();
    /// The preferences are read on first use: there is nothing to load.
    static void Load() {}
    /// Deletes every key of the game's preferences, not only the client's.
    static void Clear();

private:
    static void ReportUnreadable(std::string_view key, const std::exception& error);
};

/// A record of texts under keys: the empty text for a missing key.
class IData {
public:
    virtual ~IData() = default;
    virtual const std::string& Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, std::string value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
};

/// The stored record: {"Data": {key: text}}.
struct InternalData final : IData {
    OrderedMap<std::string, std::string> Data;

    const std::string& Get(std::string_view key) const override;
    void Set(std::string_view key, std::string value) override {
        Data.insert_or_assign(std::string(key), std::move(value));
    }
    bool Has(std::string_view key) const override { return Data.contains(key); }
    void Delete(std::string_view key) override { Data.erase(std::string(key)); }

    static void Describe(Fields<InternalData>& fields);
};

/// Typed values over the record. A getter answers its default when the key is missing or its text is empty,
/// and false or 0 for a text that does not convert. A setter changes the record in memory only.
class IDataContainer {
public:
    virtual ~IDataContainer() = default;

    /// Writes the record to the preferences and asks them to reach the disk.
    virtual void Save() = 0;
    virtual bool Has(std::string_view key) = 0;
    /// Removes the key and saves.
    virtual void Delete(std::string_view key) = 0;

    virtual std::string GetString(std::string_view key, std::string_view fallback) = 0;
    virtual bool GetBool(std::string_view key, bool fallback) = 0;
    virtual int GetInt(std::string_view key, int fallback) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t fallback) = 0;
    virtual double GetDouble(std::string_view key, double fallback) = 0;
    virtual Decimal GetDecimal(std::string_view key, Decimal fallback) = 0;
    virtual float GetFloat(std::string_view key, float fallback) = 0;

    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetDecimal(std::string_view key, Decimal value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
};

/// A record T kept as JSON under the preference `Key`, loaded on first use. A broken one is logged and read
/// as empty; the next save replaces it.
template <class T>
    requires std::derived_from<T, IData>
class BaseDataContainer : public IDataContainer {
public:
    virtual std::string_view Key() const = 0;

    void Save() override {
        PreferencesStorage::SetObject(Key(), Value());
        PreferencesStorage::Save();
    }

    void Delete(std::string_view key) override {
        Value().Delete(key);
        Save();
    }

protected:
    T& Value() {
        if (!_cache) _cache.emplace(PreferencesStorage::GetObject<T>(Key()));
        return *_cache;
    }

private:
    std::optional<T> _cache;
};

class InternalDataContainer final : public BaseDataContainer<InternalData> {
public:
    static constexpr std::string_view Preference = "bi_analytics_user_data";

    std::string_view Key() const override { return Preference; }
    bool Has(std::string_view key) override { return Value().Has(key); }
    /// From every cache too.
    void Delete(std::string_view key) override;

    std::string GetString(std::string_view key, std::string_view fallback) override;
    bool GetBool(std::string_view key, bool fallback) override;
    int GetInt(std::string_view key, int fallback) override;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) override;
    double GetDouble(std::string_view key, double fallback) override;
    Decimal GetDecimal(std::string_view key, Decimal fallback) override;
    float GetFloat(std::string_view key, float fallback) override;

    void SetString(std::string_view key, std::string value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetDecimal(std::string_view key, Decimal value) override;
    void SetFloat(std::string_view key, float value) override;

private:
    template <class T>
    using Cache = std::unordered_map<std::string, T>;

    template <class T>
    T Get(Cache<T>& cache, std::string_view key, T fallback, T (*convert)(const std::string&));
    template <class T>
    void Set(Cache<T>& cache, std::string_view key, T value, std::string text);

    Cache<std::string> _strings;
    Cache<int> _ints;
    Cache<std::int64_t> _longs;
    Cache<bool> _booleans;
    Cache<double> _doubles;
    Cache<Decimal> _decimals;
    Cache<float> _floats;
};

}  // namespace jigsaw::inline services::collector
