/*
 * Escapes and unescapes text as a form field does, and splits a URL at its scheme. `SchemeOf` and
 * `WithoutScheme` both measure with `SchemeLength`, so they agree on where the scheme ends.
 */
#include "engine/net/url.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr std::string_view SchemeEnd = "://";

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::size_t SchemeLength(std::string_view url) {
    const auto end =
        std::ranges::find_if_not(url, [](char c) { return IsLetterOrDigit(c) || Contains("+-.", c); });
    return std::string_view(end, url.end()).starts_with(SchemeEnd) ? end - url.begin() : 0;
}

}  // namespace

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsLetterOrDigit(c) || Contains("-._~*()", c)) {
            escaped += c;
        } else {
            // Without the cast a byte above 127 could be negative and print as a longer number.
            escaped += c == ' ' ? "+" : fmt::format("%{:02x}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char* digits = text.data() + at + 1;
        unsigned char byte = 0;
        // `from_chars` stops at the first character that is no digit, so "%4g" fails the
        // comparison and its '%' is kept.
        if (text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            at += 2;
        } else {
            plain += text[at] == '+' ? ' ' : text[at];
        }
    }
    return plain;
}

std::string SchemeOf(std::string_view url) {
    return ToLower(url.substr(0, SchemeLength(url)));
}

std::string_view WithoutScheme(std::string_view url) {
    const std::size_t length = SchemeLength(url);
    return length == 0 ? url : url.substr(length + SchemeEnd.size());
}

}  // namespace jigsaw::inline engine
