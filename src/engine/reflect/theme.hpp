#pragma once

#include <string_view>

#include "engine/core/color.hpp"

namespace jigsaw::inline engine {

/// A colour as assets write it: "#RRGGBB", "#RRGGBBAA" or a name from config/theme, optionally followed by an
/// opacity, as in "accent 40%". Throws std::invalid_argument for anything else.
Color ThemeColor(std::string_view text);

}  // namespace jigsaw::inline engine
