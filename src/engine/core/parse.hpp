// Reads numbers the same way in every locale. White space around the text and a leading sign are allowed;
// group separators are not. Malformed text and values beyond the type's range give nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace jigsaw::inline engine {

std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);

/// A decimal point and an exponent are allowed, and so are "NaN", "Infinity" and "-Infinity".
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// "true" or "false", in any case.
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace jigsaw::inline engine
