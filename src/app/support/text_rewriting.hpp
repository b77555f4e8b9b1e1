#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline app {

/// Replaces each "{name}" by its entry. A name without one stays, braces included.
std::string ReplaceVariablesInsideBrackets(std::string_view text,
                                           const OrderedMap<std::string, std::string>& replacements);

/// The same JSON without white space, and indented. Both throw JsonError.
std::string Minify(std::string_view json);
std::string Beautify(std::string_view json);

}  // namespace jigsaw::inline app
