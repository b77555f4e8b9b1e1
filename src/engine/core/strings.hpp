// Small operations on UTF-8 text. Returned views point into the argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw::inline engine {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool Contains(std::string_view text, char c) {
    return text.find(c) != text.npos;
}
constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

/// Without ASCII white space at either end.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

enum class EmptyParts { Keep, Drop };

std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyParts = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts = EmptyParts::Keep);

template <class Texts>
std::string Join(const Texts& parts, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& part : parts) {
        joined.append(before).append(part);
        before = separator;
    }
    return joined;
}

/// From left to right; what was put in is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// For keys and names: only ASCII letters are folded.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Unicode case in the invariant culture. Culture has the language-specific forms.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Capitalises each word and lowers the rest of it. Words written wholly in capitals stay.
std::string ToTitleCase(std::string_view text);

/// The longest start of at most `maxBytes` that does not end inside a character.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes);

std::size_t CountCodePoints(std::string_view text);

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// The text, with malformed bytes made U+FFFD as `DecodeUtf8` makes them, without a character at a time.
std::string ReplaceMalformedUtf8(std::string_view text);
/// A digit of any script: '7', or the Arabic-Indic seven.
bool IsDecimalDigit(char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace jigsaw::inline engine
