/*
 * Turns remote texts into switches, numbers and strings. ValidateUpdate in the base class filters
 * out long and repeated texts, then calls ProcessUpdate here, which parses the text and hands a
 * good value to UpdateValue to store and announce. A text that fails to parse leaves the value
 * alone and raises no event. Switches and numbers also keep their default in two forms, typed and
 * text.
 */
#include "remote_config/remote_value.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline remote_config {
namespace {

// Has no general body, so a kind of value without a specialisation below does not build.
template <class T>
std::optional<T> Read(std::string_view text);

template <>
std::optional<bool> Read(std::string_view text) {
    constexpr std::array TrueWords{"1", "true", "t", "yes", "y", "on"};
    constexpr std::array FalseWords{"0", "false", "f", "no", "n", "off", ""};

    // The end of the word may stand before one final line feed.
    if (text.ends_with('\n')) text.remove_suffix(1);
    const auto matches = [text](std::string_view word) { return EqualsIgnoreCase(text, word); };
    if (std::ranges::any_of(TrueWords, matches)) return true;
    // The empty word counts as false. ProcessUpdate turns an empty text away before this, but a
    // lone line feed passes that check, is stripped above and reads as false.
    if (std::ranges::any_of(FalseWords, matches)) return false;
    return std::nullopt;
}

template <>
std::optional<int> Read(std::string_view text) {
    return TryParseInt(text);
}

template <>
std::optional<float> Read(std::string_view text) {
    // Commas may group the digits of the whole part, and stand nowhere else.
    const std::size_t firstDigit = text.find_first_of("0123456789");
    // In "1,234.5" the whole part is the first 5 characters; it loses its comma and the rest is
    // put back, giving 1234.5. Without a point or an exponent the search gives npos, which is cut
    // to the text's length.
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    // Without a digit firstDigit is npos, so a comma anywhere refuses the text, while "NaN" and
    // "Infinity" go on to the parser.
    if (text.find(',') < firstDigit) return std::nullopt;
    return TryParseFloat(ReplaceAll(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd)));
}

}  // namespace

void remote_detail::RefuseLongText(std::string_view key) {
    RirEreruv::Exception(fmt::format("Exception at remote config value {}: a text of more than {} KB", key,
                                     MostTextBytes >> 10));
}

template <class T>
void RemoteConfigValuePlain<T>::Describe(Fields<RemoteConfigValuePlain>& fields) {
    fields.template Base<RemoteValueSerializableBase<T>>();
    fields("defaultValue", &RemoteConfigValuePlain::_defaultValue).Required();
    fields.AfterLoad(&RemoteConfigValuePlain::DeserializeDefaultValue);
}

template <class T>
void RemoteConfigValuePlain<T>::DeserializeDefaultValue() {
    if constexpr (std::is_same_v<T, bool>) {
        // Read<bool> ignores case, so this text reads back as the same value.
        _defaultValueText = this->_defaultValue ? "True" : "False";
    } else {
        _defaultValueText = fmt::to_string(this->_defaultValue);
    }
}

template <class T>
void RemoteConfigValuePlain<T>::SetRawValueDefault(std::string text) {
    if constexpr (std::is_same_v<T, bool>) {
        // A text that does not read leaves the default as it was; an empty one makes it false.
        this->_defaultValue = Read<bool>(text).value_or(this->_defaultValue);
    } else {
        _defaultValueText = std::move(text);
    }
}

template <class T>
bool RemoteConfigValuePlain<T>::ProcessUpdate(const std::string& text) {
    const std::optional<T> value = text.empty() ? std::nullopt : Read<T>(text);
    if (!value) return false;
    this->UpdateValue(*value);
    return true;
}

// The header declares these three extern and the bodies are here, so a new kind needs a Read
// specialisation, an extern line and a line here.
template class RemoteConfigValuePlain<bool>;
template class RemoteConfigValuePlain<int>;
template class RemoteConfigValuePlain<float>;

void RemoteConfigValueString::Describe(Fields<RemoteConfigValueString>& fields) {
    fields.Base<RemoteValueSerializableBase<std::string>>();
    fields("defaultValue", &RemoteConfigValueString::_defaultValue).Required().JsonText();
}

bool RemoteConfigValueString::ProcessUpdate(const std::string& text) {
    // A dropped key does not get this far: ValidateUpdate answers false for nullopt, and the last
    // text stays.
    UpdateValue(text);
    return true;
}

JIGSAW_TYPE(RemoteConfigValueBool);
JIGSAW_TYPE(RemoteConfigValueInt);
JIGSAW_TYPE(RemoteConfigValueFloat);
JIGSAW_TYPE(RemoteConfigValueString);

}  // namespace jigsaw::inline remote_config
