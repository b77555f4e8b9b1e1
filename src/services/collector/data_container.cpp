#include "services/collector/data_container.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/preferences.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services::collector {
namespace {

std::string ToText(double value) {
    return fmt::format("{:.5f}", value);
}

std::string ConvertString(const std::string& text) {
    return text;
}

bool ConvertBool(const std::string& text) {
    return EqualsIgnoreCase(text, "true");
}

int ConvertInt(const std::string& text) {
    return TryParseInt(text).value_or(0);
}

std::int64_t ConvertLong(const std::string& text) {
    return TryParseInt64(text).value_or(0);
}

double ConvertDouble(const std::string& text) {
    return TryParseDouble(text).value_or(0);
}

float ConvertFloat(const std::string& text) {
    return TryParseFloat(text).value_or(0);
}

}  // namespace

const std::string& InternalData::Get(std::string_view key) const {
    static const std::string none;
    const auto found = Data.find(key);
    return found == Data.end() ? none : found->second;
}

void InternalData::Describe(Fields<InternalData>& fields) {
    fields("Data", &InternalData::Data);
}

InternalData& InternalDataContainer::Value() {
    if (_cache) return *_cache;
    _cache.emplace();
    const std::string text = Preferences::GetString(Key);
    if (text.empty()) return *_cache;
    try {
        FillFromJson(Json::Parse(text), *_cache);
    } catch (const std::exception& error) {
        Log::Error(
            fmt::format("The collector's saved data cannot be read, and starts anew: {}", error.what()));
        _cache.emplace();
    }
    return *_cache;
}

void InternalDataContainer::Save() {
    Preferences::SetString(Key, ToJson(Value()));
    Preferences::Save();
}

void InternalDataContainer::Delete(std::string_view key) {
    const std::string name(key);
    _strings.erase(name);
    _ints.erase(name);
    _longs.erase(name);
    _booleans.erase(name);
    _doubles.erase(name);
    _floats.erase(name);
    Value().Delete(key);
    Save();
}

template <class T>
T InternalDataContainer::Get(Cache<T>& cache, std::string_view key, T fallback,
                             T (*convert)(const std::string&)) {
    if (const auto cached = cache.find(std::string(key)); cached != cache.end()) return cached->second;
    const std::string& text = Value().Get(key);
    return text.empty() ? fallback : convert(text);
}

template <class T>
void InternalDataContainer::Set(Cache<T>& cache, std::string_view key, T value, std::string text) {
    cache.insert_or_assign(std::string(key), std::move(value));
    Value().Set(key, std::move(text));
}

std::string InternalDataContainer::GetString(std::string_view key, std::string_view fallback) {
    return Get(_strings, key, std::string(fallback), ConvertString);
}

bool InternalDataContainer::GetBool(std::string_view key, bool fallback) {
    return Get(_booleans, key, fallback, ConvertBool);
}

int InternalDataContainer::GetInt(std::string_view key, int fallback) {
    return Get(_ints, key, fallback, ConvertInt);
}

std::int64_t InternalDataContainer::GetLong(std::string_view key, std::int64_t fallback) {
    return Get(_longs, key, fallback, ConvertLong);
}

double InternalDataContainer::GetDouble(std::string_view key, double fallback) {
    return Get(_doubles, key, fallback, ConvertDouble);
}

float InternalDataContainer::GetFloat(std::string_view key, float fallback) {
    return Get(_floats, key, fallback, ConvertFloat);
}

void InternalDataContainer::SetString(std::string_view key, std::string value) {
    std::string text = value;
    Set(_strings, key, std::move(value), std::move(text));
}

void InternalDataContainer::SetBool(std::string_view key, bool value) {
    Set(_booleans, key, value, value ? "True" : "False");
}

void InternalDataContainer::SetInt(std::string_view key, int value) {
    Set(_ints, key, value, std::to_string(value));
}

void InternalDataContainer::SetLong(std::string_view key, std::int64_t value) {
    Set(_longs, key, value, std::to_string(value));
}

void InternalDataContainer::SetDouble(std::string_view key, double value) {
    Set(_doubles, key, value, ToText(value));
}

void InternalDataContainer::SetFloat(std::string_view key, float value) {
    Set(_floats, key, value, ToText(value));
}

}  // namespace jigsaw::inline services::collector
