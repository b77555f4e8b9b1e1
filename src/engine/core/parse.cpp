/*
 * Reads numbers and booleans from trimmed text, with one template behind all the number readers. A
 * number counts only when from_chars consumes the whole text, so "12px" and an empty text give
 * nothing.
 */
#include "engine/core/parse.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no plus sign, so "+5" is read as "5". "+-5" keeps its plus and fails, where
    // stripping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also takes "inf" and "nan(...)".
    if (!std::isfinite(number) && text != "NaN" && !text.ends_with("Infinity")) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    return Parse<int>(text);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

}  // namespace jigsaw::inline engine
