// Fills in templates that come from assets, translations and remote configuration: "{0} of {1:N0}".
// A template that is fixed in the code is better served by fmt::format.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/culture.hpp"
#include "engine/core/date_time.hpp"

namespace jigsaw::inline engine {

/// A value for a placeholder: a text, a number, a boolean ("True"), a date, a span, or whatever has
/// ToString().
class FormatArgument {
public:
    template <class T>
        requires(!std::same_as<T, FormatArgument>)
    FormatArgument(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            _value = std::string(std::string_view(value));
        } else if constexpr (std::same_as<T, char>) {
            _value = std::string(1, value);
        } else if constexpr (std::same_as<T, bool>) {
            _value = std::string(value ? "True" : "False");
        } else if constexpr (std::integral<T>) {
            _value = static_cast<std::int64_t>(value);
        } else if constexpr (std::floating_point<T> || std::same_as<T, DateTime> ||
                             std::same_as<T, TimeSpan>) {
            _value = value;
        } else {
            _value = std::string(value.ToString());
        }
    }

    /// Texts ignore the pattern.
    std::string Format(std::string_view pattern, const Culture& culture) const;

private:
    std::variant<std::string, std::int64_t, float, double, DateTime, TimeSpan> _value;
};

/// Replaces each "{index[,width][:pattern]}". A negative width aligns left; "{{" and "}}" are braces.
/// A malformed template or a missing argument throws std::invalid_argument.
std::string FormatArguments(const Culture& culture, std::string_view text,
                            std::span<const FormatArgument> arguments);

template <class... Args>
std::string FormatText(const Culture& culture, std::string_view text, const Args&... arguments) {
    return FormatArguments(culture, text, std::initializer_list<FormatArgument>{arguments...});
}

/// In the invariant culture.
template <class... Args>
std::string FormatText(std::string_view text, const Args&... arguments) {
    return FormatText(Culture::Invariant(), text, arguments...);
}

}  // namespace jigsaw::inline engine
