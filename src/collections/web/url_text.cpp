#include "collections/web/url_text.hpp"

#include "engine/core/strings.hpp"
#include "engine/net/url.hpp"

namespace jigsaw::inline collections {

std::string FormatterCompositeUrl::Format(std::string_view value) const {
    std::string text(value);
    for (const IFormatterUrl* formatter : _formatters) text = formatter->Format(text);
    return text;
}

std::string FormatterEscapeUrl::Format(std::string_view value) const {
    return EscapeUrl(value);
}

std::string FormatterUrlSpaceEncoding::Format(std::string_view value) const {
    return ReplaceAll(value, "+", "%20");
}

std::optional<OrderedMap<std::string, std::string>> HelperHttpQuery::ParseQuery(std::string_view query) {
    if (query.empty()) return std::nullopt;
    query = Trim(query);
    if (query.starts_with('?')) query.remove_prefix(1);

    OrderedMap<std::string, std::string> values;
    for (const auto& pair : Split(query, '&')) {
        const auto sides = Split(pair, '=');
        if (sides.size() == 2 && !sides[0].empty() && !sides[1].empty())
            values[sides[0]] = UnescapeUrl(sides[1]);
    }
    return values;
}

}  // namespace jigsaw::inline collections
