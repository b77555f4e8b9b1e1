// Codes that outside services give for places, such as a country's "DE" or a region's "US-CA".
#pragma once

#include <string_view>

namespace jigsaw::inline engine {

/// 1 to 16 ASCII letters, digits or '-'.
constexpr bool IsShortCode(std::string_view text) {
    if (text.empty() || text.size() > 16) return false;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    return true;
}

}  // namespace jigsaw::inline engine
