#include "remote_config/remote_value.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline remote_config {
namespace {

/// A value read, or why the text was refused: never the text itself.
template <class T>
struct Reading {
    std::optional<T> value;
    std::string_view fault;
};

constexpr std::string_view OutOfRange = "a number is out of range";

template <class T>
Reading<T> Read(std::string_view text);

template <>
Reading<bool> Read(std::string_view text) {
    constexpr std::array TrueWords{"1", "true", "t", "yes", "y", "on"};
    constexpr std::array FalseWords{"0", "false", "f", "no", "n", "off", ""};

    if (text.ends_with('\n')) text.remove_suffix(1);
    const auto matches = [text](std::string_view word) { return EqualsIgnoreCase(text, word); };
    if (std::ranges::any_of(TrueWords, matches)) return {true};
    if (std::ranges::any_of(FalseWords, matches)) return {false};
    // A switch is a number of two values.
    const std::optional<double> number = TryParseDouble(text);
    return {std::nullopt,
            number && *number != 0 && *number != 1 ? OutOfRange : "the value is not true or false"};
}

template <>
Reading<int> Read(std::string_view text) {
    if (const std::optional<int> number = TryParseInt(text)) return {*number};
    const std::optional<double> real = TryParseDouble(text);
    using Limits = std::numeric_limits<int>;
    const bool beyond = real && std::isfinite(*real) && (*real < Limits::min() || *real > Limits::max());
    return {std::nullopt, beyond ? OutOfRange : "the value is not an integer"};
}

template <>
Reading<float> Read(std::string_view text) {
    // Commas may group the digits of the whole part, and stand nowhere else.
    const std::size_t firstDigit = text.find_first_of("0123456789");
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    if (text.find(',') < firstDigit) return {std::nullopt, "the value is not a number"};
    const std::string plain = ReplaceAll(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd));
    const std::optional<float> number = TryParseFloat(plain);
    // Neither NaN nor an infinity is of use to anything that a remote number tunes.
    if (number && std::isfinite(*number)) return {*number};
    const std::optional<double> wide = TryParseDouble(plain);
    return {std::nullopt, wide && !std::isnan(*wide) ? OutOfRange : "the value is not a number"};
}

}  // namespace

void remote_detail::RefuseLongText(std::string_view key) {
    Log::Exception(fmt::format("Exception at remote config value {}: a text of more than {} KB", key,
                               MostTextBytes >> 10));
}

template <class T>
void RemoteConfigValuePlain<T>::Describe(Fields<RemoteConfigValuePlain>& fields) {
    fields("default", &RemoteConfigValuePlain::_defaultValue).Required();
    fields.AfterLoad(&RemoteConfigValuePlain::DeserializeDefaultValue);
}

template <class T>
void RemoteConfigValuePlain<T>::DeserializeDefaultValue() {
    if constexpr (std::is_same_v<T, bool>) {
        _defaultValueText = this->_defaultValue ? "True" : "False";
    } else {
        _defaultValueText = fmt::to_string(this->_defaultValue);
    }
}

template <class T>
void RemoteConfigValuePlain<T>::SetRawValueDefault(std::string text) {
    if constexpr (std::is_same_v<T, bool>) {
        this->_defaultValue = Read<bool>(text).value.value_or(this->_defaultValue);
    } else {
        _defaultValueText = std::move(text);
    }
}

template <class T>
bool RemoteConfigValuePlain<T>::ProcessUpdate(const std::string& text) {
    // The remote side sends a key's text or none, so an empty one is a fault, refused as a record's is.
    const Reading<T> reading = text.empty() ? Reading<T>{.fault = "the text is blank"} : Read<T>(text);
    if (!reading.value) {
        // Said once for each text that arrives: the same text again is refused unread.
        Log::Exception(fmt::format("Exception at remote config value {}: {}", this->Key(), reading.fault));
        return false;
    }
    this->UpdateValue(*reading.value);
    return true;
}

template class RemoteConfigValuePlain<bool>;
template class RemoteConfigValuePlain<int>;
template class RemoteConfigValuePlain<float>;

void RemoteConfigValueString::Describe(Fields<RemoteConfigValueString>& fields) {
    fields("default", &RemoteConfigValueString::_defaultValue).Required().JsonText();
}

bool RemoteConfigValueString::ProcessUpdate(const std::string& text) {
    UpdateValue(text);
    return true;
}

JIGSAW_TYPE(RemoteConfigValueBool);
JIGSAW_TYPE(RemoteConfigValueInt);
JIGSAW_TYPE(RemoteConfigValueFloat);
JIGSAW_TYPE(RemoteConfigValueString);

}  // namespace jigsaw::inline remote_config
