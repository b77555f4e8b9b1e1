/*
 * Expands composite templates. One pass copies plain characters, turns doubled braces into single
 * ones, and hands what stands in a lone pair to a parser that splits it into index, width and
 * pattern. The chosen argument formats itself by its stored type, then is padded. A placeholder
 * that does not parse comes back as nullopt, which the pass turns into the exception.
 */
#include "engine/core/format.hpp"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr int MaxWidth = 1000;

/// The part of `text` after `separator`, which is cut off `text`.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == text.npos) return std::nullopt;
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

std::optional<std::string> FillPlaceholder(const Culture& culture, std::string_view placeholder,
                                           std::span<const FormatArgument> arguments) {
    // Cut from the back, so that a pattern may hold commas: "0,8:#,0" leaves "#,0" here, then 8 as
    // the width and 0 as the index.
    const std::string_view pattern = CutAt(placeholder, ':').value_or("");
    const std::optional<int> width = TryParseInt(CutAt(placeholder, ',').value_or("0"));
    const std::optional<int> index = TryParseInt(placeholder);
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    // Bounds the padding that a template can ask for, and keeps std::abs below away from the
    // lowest int.
    if (!width || *width < -MaxWidth || *width > MaxWidth) return std::nullopt;

    const std::string value = arguments[*index].Format(pattern, culture);
    // The width is a minimum: a longer value is not cut. At -5, "abc" gets two spaces after it.
    const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(CountCodePoints(value))), ' ');
    return *width < 0 ? value + padding : padding + value;
}

}  // namespace

std::string FormatArgument::Format(std::string_view pattern, const Culture& culture) const {
    return std::visit(
        [&]<class T>(const T& value) -> std::string {
            if constexpr (std::same_as<T, std::string>) {
                return value;
            } else if constexpr (std::same_as<T, DateTime>) {
                return value.ToString(pattern, culture);
            } else if constexpr (std::same_as<T, TimeSpan>) {
                return value.ToString(pattern);
            } else {
                return FormatNumber(value, pattern, culture.Numbers());
            }
        },
        _value);
}

std::string FormatArguments(const Culture& culture, std::string_view text,
                            std::span<const FormatArgument> arguments) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        if (c != '{' && c != '}') {
            result += c;
        } else if (text.substr(at).starts_with(c)) {
            result += text[at++];
        } else {
            // A lone '}' fails like an unclosed '{'. `at` is past the brace already: "ab{x}"
            // reports 3.
            const std::size_t end = c == '{' ? text.find('}', at) : text.npos;
            const auto value = end == text.npos
                                   ? std::nullopt
                                   : FillPlaceholder(culture, text.substr(at, end - at), arguments);
            // Where it stands, and never the text, which may come from outside.
            if (!value)
                throw std::invalid_argument(fmt::format("Bad placeholder at character {} of a text", at));
            result += *value;
            at = end + 1;
        }
    }
    return result;
}

}  // namespace jigsaw::inline engine
