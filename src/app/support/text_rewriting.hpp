#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline app {

enum class JsonFormatting {
    /// No white space.
    None,
    /// A member or item to a line.
    Indented,
};

struct ExtensionsText {
    /// A name between braces, on one line; the shortest that closes.
    static constexpr std::string_view Pattern = R"(\{(.*?)\})";

    /// Replaces each "{name}" by its entry, from left to right. A name without one stays, braces included.
    static std::string ReplaceVariablesInsideBrackets(
        std::string_view text, const OrderedMap<std::string, std::string>& replacements);

    /// These throw JsonError for a text that is no JSON, and keep the order of members and the form of
    /// numbers.
    static std::string Minify(std::string_view json);
    static std::string Beautify(std::string_view json);
    static std::string ReformatJson(std::string_view json, JsonFormatting formatting);
    static void ReformatJson(std::istream& reader, std::ostream& writer, JsonFormatting formatting);
};

}  // namespace jigsaw::inline app
