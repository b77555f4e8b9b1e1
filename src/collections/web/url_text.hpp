// Writing texts into URLs, and reading them out again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline collections {

class IFormatterUrl {
public:
    virtual ~IFormatterUrl() = default;
    virtual std::string Format(std::string_view value) const = 0;
};

/// Each formatter gets the result of the one before.
class FormatterCompositeUrl final : public IFormatterUrl {
public:
    explicit FormatterCompositeUrl(std::vector<IFormatterUrl*> formatters)
        : _formatters(std::move(formatters)) {}

    std::string Format(std::string_view value) const override;

private:
    std::vector<IFormatterUrl*> _formatters;
};

/// As for a form field: a space becomes "+".
class FormatterEscapeUrl final : public IFormatterUrl {
public:
    std::string Format(std::string_view value) const override;
};

/// Turns each "+" into "%20", since mail programs read a plus as a plus.
class FormatterUrlSpaceEncoding final : public IFormatterUrl {
public:
    std::string Format(std::string_view value) const override;
};

struct HelperHttpQuery {
    /// The well-formed `name=value` pairs with their values unescaped; none for an empty query.
    static std::optional<OrderedMap<std::string, std::string>> ParseQuery(std::string_view query);
};

}  // namespace jigsaw::inline collections
