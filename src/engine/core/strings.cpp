/*
 * Works on UTF-8 text byte by byte where ASCII is enough, and through ICU where Unicode properties
 * matter. Whole-text case changes go to the invariant culture, while title case decodes to code
 * points, edits them in place and encodes them again. ReplaceAll is a Split followed by a Join. No
 * call here keeps state of its own for the next.
 */
#include "engine/core/strings.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/culture.hpp"

namespace jigsaw::inline engine {
namespace {

// Continuation bytes have the bits 10xxxxxx. The mask leaves the same int whether char is signed
// or not.
bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    // A blank text gives npos here, which is clamped so that the whole view is removed.
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    // On an empty view npos + 1 wraps to 0, and the result is empty.
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts emptyParts) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at 0 forever, so it counts as absent and the text
        // stays one part.
        const std::size_t end = separator.empty() ? text.npos : text.find(separator);
        const std::string_view part = text.substr(0, end);
        // "a,,b" gives "a", "", "b" with Keep and "a", "b" with Drop. An empty text gives one
        // empty part with Keep.
        if (!part.empty() || emptyParts == EmptyParts::Keep) parts.emplace_back(part);
        if (end == text.npos) return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts emptyParts) {
    return Split(text, std::string_view(&separator, 1), emptyParts);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Needs the empty parts: replacing "x" by "y" in "axx" joins "a", "", "" to "ayy".
    return Join(Split(text, from), to);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

std::string ToLower(std::string_view text) {
    return Culture::Invariant().ToLower(text);
}
std::string ToUpper(std::string_view text) {
    return Culture::Invariant().ToUpper(text);
}

std::string ToTitleCase(std::string_view text) {
    constexpr auto isLetter = [](char32_t c) { return u_isalpha(c) != 0; };
    constexpr auto isInWord = [](char32_t c) {
        return c == '\'' || (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK));
    };

    std::u32string codePoints = DecodeUtf8(text);
    const auto end = codePoints.end();
    for (auto word = std::find_if(codePoints.begin(), end, isLetter); word != end;) {
        const auto wordEnd = std::find_if_not(word, end, isInWord);
        // One lower-case letter is enough to recase the word: "hELLO" becomes "Hello", but "USA"
        // stays.
        if (std::any_of(word, wordEnd, u_islower)) {
            // These mappings turn one code point into one, so the iterators stay valid.
            std::transform(word + 1, wordEnd, word + 1, u_tolower);
            *word = u_totitle(*word);
        }
        word = std::find_if(wordEnd, end, isLetter);
    }
    return EncodeUtf8(codePoints);
}

// Steps back while the first byte left out is a continuation: "é" cut at 1 byte gives an empty
// view.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes) {
    while (maxBytes > 0 && maxBytes < text.size() && IsContinuation(text[maxBytes])) --maxBytes;
    return text.substr(0, maxBytes);
}

std::size_t CountCodePoints(std::string_view text) {
    return text.size() - std::ranges::count_if(text, IsContinuation);
}

std::u32string DecodeUtf8(std::string_view text) {
    const auto unicode = icu::UnicodeString::fromUTF8(text);
    std::u32string codePoints;
    // ICU holds UTF-16, so the index moves by one or two units to pass a surrogate pair as one
    // code point.
    for (int i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) codePoints += unicode.char32At(i);
    return codePoints;
}

std::string ReplaceMalformedUtf8(std::string_view text) {
    // Most texts are whole: reading them through is far cheaper than converting them twice.
    const auto length = static_cast<std::int32_t>(text.size());
    // A size beyond 32 bits does not survive the cast, and such a text skips the quick check.
    if (std::cmp_equal(length, text.size())) {
        std::int32_t offset = 0;
        UChar32 codePoint = 0;
        while (offset < length && codePoint >= 0) U8_NEXT(text.data(), offset, length, codePoint);
        // U8_NEXT makes the code point negative at a malformed sequence. An empty text keeps the
        // initial 0 and passes.
        if (codePoint >= 0) return std::string(text);
    }
    std::string valid;
    return icu::UnicodeString::fromUTF8(text).toUTF8String(valid);
}

bool IsDecimalDigit(char32_t codePoint) {
    return u_charType(static_cast<UChar32>(codePoint)) == U_DECIMAL_DIGIT_NUMBER;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    icu::UnicodeString unicode;
    for (const char32_t codePoint : codePoints) unicode.append(static_cast<UChar32>(codePoint));
    std::string text;
    return unicode.toUTF8String(text);
}

}  // namespace jigsaw::inline engine
