// The collector client's own saved state: one record of texts under keys, kept in the preferences under
// "bi_analytics_user_data", with typed access on top. It is read on first use and reaches the disk only
// through `Save`. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services::collector {

/// The stored record: {"Data": {key: text}}.
struct InternalData {
    OrderedMap<std::string, std::string> Data;

    /// The empty text for a missing key.
    const std::string& Get(std::string_view key) const;
    void Set(std::string_view key, std::string value) {
        Data.insert_or_assign(std::string(key), std::move(value));
    }
    bool Has(std::string_view key) const { return Data.contains(key); }
    void Delete(std::string_view key) { Data.erase(std::string(key)); }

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
    virtual float GetFloat(std::string_view key, float fallback) = 0;

    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
};

class InternalDataContainer final : public IDataContainer {
public:
    static constexpr auto Key = "bi_analytics_user_data";

    void Save() override;
    bool Has(std::string_view key) override { return Value().Has(key); }
    void Delete(std::string_view key) override;

    std::string GetString(std::string_view key, std::string_view fallback) override;
    bool GetBool(std::string_view key, bool fallback) override;
    int GetInt(std::string_view key, int fallback) override;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) override;
    double GetDouble(std::string_view key, double fallback) override;
    float GetFloat(std::string_view key, float fallback) override;

    void SetString(std::string_view key, std::string value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetFloat(std::string_view key, float value) override;

private:
    template <class T>
    using Cache = std::unordered_map<std::string, T>;

    /// Loads the record on first use. A broken one is logged and read as empty; the next save replaces it.
    InternalData& Value();

    template <class T>
    T Get(Cache<T>& cache, std::string_view key, T fallback, T (*convert)(const std::string&));
    template <class T>
    void Set(Cache<T>& cache, std::string_view key, T value, std::string text);

    std::optional<InternalData> _cache;
    Cache<std::string> _strings;
    Cache<int> _ints;
    Cache<std::int64_t> _longs;
    Cache<bool> _booleans;
    Cache<double> _doubles;
    Cache<float> _floats;
};

}  // namespace jigsaw::inline services::collector
