/*
 * Turns typed values into texts and back at two levels. PreferencesStorage works straight on the
 * game's preferences and holds no state of its own. InternalDataContainer keeps a whole record of
 * texts as one JSON preference: a setter puts the value in the cache of its type and its text in
 * the record, and a getter looks in that cache first and otherwise converts the record's text. The
 * record is loaded and saved through PreferencesStorage, so a set value outlives the process only
 * after a save.
 */
#include "services/collector/data_container.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/number_format.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline services::collector {
namespace {

constexpr int Decimals = 5;

std::string ToText(double value) {
    return fmt::format("{:.{}f}", value, Decimals);
}

/// Rounded as the other fractions are, and padded to the same five places.
std::string ToText(const Decimal& value) {
    // Rounding first keeps `places` at five or fewer, so the unsigned subtraction below cannot
    // wrap. 1.5 has one place and gains four zeros, giving 1.50000; a text without a point, such
    // as 2, gets the point and all five.
    std::string text = value.Rounded(Decimals).ToString();
    const std::size_t point = text.find('.');
    const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos) text += '.';
    text.append(Decimals - places, '0');
    return text;
}

std::string ConvertString(const std::string& text) {
    return text;
}

// Matches the "True" that SetBool writes, in any case of letters; every other text, "1" included,
// is false.
bool ConvertBool(const std::string& text) {
    return EqualsIgnoreCase(text, "true");
}

// The caller's fallback is out of reach here, so a text that does not parse becomes 0, while
// PreferencesStorage::GetInt answers its default for the same text.
int ConvertInt(const std::string& text) {
    return TryParseInt(text).value_or(0);
}

std::int64_t ConvertLong(const std::string& text) {
    return TryParseInt64(text).value_or(0);
}

double ConvertDouble(const std::string& text) {
    return TryParseDouble(text).value_or(0);
}

Decimal ConvertDecimal(const std::string& text) {
    return Decimal::Parse(Trim(text)).value_or(Decimal());
}

float ConvertFloat(const std::string& text) {
    return TryParseFloat(text).value_or(0);
}

/// A file time counts from here.
const std::int64_t FileTimeZero = DateTime(1601, 1, 1).Ticks();

}  // namespace

std::string PreferencesStorage::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}

void PreferencesStorage::SetString(std::string_view key, std::string value) {
    Preferences::SetString(key, std::move(value));
}

bool PreferencesStorage::Has(std::string_view key) {
    return Preferences::HasKey(key);
}

void PreferencesStorage::Delete(std::string_view key) {
    Preferences::DeleteKey(key);
}

int PreferencesStorage::GetInt(std::string_view key, int defaultValue) {
    return TryParseInt(GetString(key)).value_or(defaultValue);
}

std::int64_t PreferencesStorage::GetLong(std::string_view key, std::int64_t defaultValue) {
    return TryParseInt64(GetString(key)).value_or(defaultValue);
}

float PreferencesStorage::GetFloat(std::string_view key, float defaultValue) {
    return TryParseFloat(GetString(key)).value_or(defaultValue);
}

double PreferencesStorage::GetDouble(std::string_view key, double defaultValue) {
    return TryParseDouble(GetString(key)).value_or(defaultValue);
}

void PreferencesStorage::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void PreferencesStorage::SetLong(std::string_view key, std::int64_t value) {
    SetString(key, std::to_string(value));
}

void PreferencesStorage::SetFloat(std::string_view key, float value) {
    SetString(key, FormatNumber(value));
}

void PreferencesStorage::SetDouble(std::string_view key, double value) {
    SetString(key, FormatNumber(value));
}

// The default travels through GetInt as 1 or 0, so a missing or unreadable text brings it back
// unchanged. A stored 2 reads as false.
bool PreferencesStorage::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferencesStorage::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

DateTime PreferencesStorage::GetDateTime(std::string_view key, DateTime defaultValue) {
    const std::optional<std::int64_t> fileTime = TryParseInt64(GetString(key));
    if (!fileTime) return defaultValue;
    // Must come before the range check, which would turn this marker away as negative.
    if (*fileTime == -1) return DateTime::MinValue;
    // The upper bound keeps the sum below within DateTime's range. A stored 0 passes and gives the
    // start of 1601 in UTC.
    if (*fileTime < 0 || *fileTime > DateTime::MaxValue.Ticks() - FileTimeZero) return defaultValue;
    return DateTime(FileTimeZero + *fileTime, DateTimeKind::Utc);
}

void PreferencesStorage::SetDateTime(std::string_view key, DateTime value) {
    if (value == DateTime::MinValue) return SetLong(key, -1);
    // A time of no stated zone is taken as UTC already.
    const DateTime utc = value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value;
    SetLong(key, utc.Ticks() - FileTimeZero);
}

void PreferencesStorage::Save() {
    Preferences::Save();
}

// A record already loaded by an InternalDataContainer stays in its memory, and that container's
// next Save writes it back.
void PreferencesStorage::Clear() {
    Preferences::DeleteAll();
}

// Called from the catch in GetObject, which then answers the default. Only a JsonError is cut down
// to its Members(); any other exception is logged with its full text.
void PreferencesStorage::ReportUnreadable(std::string_view key, const std::exception& error) {
    // The reason of a value of the wrong kind quotes the value, and that is the player's own.
    const auto* json = dynamic_cast<const JsonError*>(&error);
    Log::Error(fmt::format("The preference {} cannot be read, and its default is used{}", key,
                           json ? json->Members() : std::string(": ") + error.what()));
}

// The shared empty text gives a missing key something to refer to. A found text is returned by
// reference into `Data`, so use it before that entry changes.
const std::string& InternalData::Get(std::string_view key) const {
    static const std::string none;
    const auto found = Data.find(key);
    return found == Data.end() ? none : found->second;
}

void InternalData::Describe(Fields<InternalData>& fields) {
    fields("Data", &InternalData::Data);
}

// Each typed cache answers ahead of the record, so a value left in one would still be returned
// after its key was deleted. The base call then drops the text and saves.
void InternalDataContainer::Delete(std::string_view key) {
    const std::string name(key);
    _strings.erase(name);
    _ints.erase(name);
    _longs.erase(name);
    _booleans.erase(name);
    _doubles.erase(name);
    _decimals.erase(name);
    _floats.erase(name);
    BaseDataContainer::Delete(key);
}

// Only setters fill the caches: a text from the record is converted anew on each call, and a
// fallback is not remembered. A key set as the int 5 and then read as a long goes through the text
// "5".
template <class T>
T InternalDataContainer::Get(Cache<T>& cache, std::string_view key, T fallback,
                             T (*convert)(const std::string&)) {
    if (const auto cached = cache.find(std::string(key)); cached != cache.end()) return cached->second;
    const std::string& text = Value().Get(key);
    return text.empty() ? fallback : convert(text);
}

// The cache keeps the value in full while the record gets its text: a double of 0.1234567 reads
// back as set from this container, and as 0.12346 once a new one loads the saved record. Value()
// loads the stored record first, so earlier keys survive the write.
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

Decimal InternalDataContainer::GetDecimal(std::string_view key, Decimal fallback) {
    return Get(_decimals, key, fallback, ConvertDecimal);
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

void InternalDataContainer::SetDecimal(std::string_view key, Decimal value) {
    Set(_decimals, key, value, ToText(value));
}

void InternalDataContainer::SetFloat(std::string_view key, float value) {
    Set(_floats, key, value, ToText(value));
}

}  // namespace jigsaw::inline services::collector
