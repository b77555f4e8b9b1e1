/*
 * Cuts a pattern into tokens, and writes or reads the number fields they name. A caller walks the
 * tokens in order, appending each field to a text or asking one Reader for it. The Reader consumes
 * its text from the front and remembers a failure, so its numbers mean something only once Matched
 * has returned true at the end.
 */
#include "engine/core/time_pattern.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/strings.hpp"

namespace jigsaw::inline engine::time_pattern {
namespace {

// A tick is 100 ns, so a second's fraction has seven decimal places.
constexpr int FractionDigits = 7;

}  // namespace

std::vector<Token> Tokenize(std::string_view pattern, std::string_view letters) {
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at++];
        if (c == '\\' || c == '\'' || c == '"') {
            const std::size_t end = c == '\\' ? at + 1 : pattern.find(c, at);
            // Catches both errors: an unclosed quote gives npos, and a backslash at the very end
            // gives size + 1.
            if (end > pattern.size())
                throw std::invalid_argument(fmt::format("Bad time pattern '{}'", pattern));
            tokens.push_back({.literal = pattern.substr(at, end - at)});
            at = c == '\\' ? end : end + 1;
        } else if (c == '.' && pattern.substr(at).starts_with('F')) {
            const std::size_t end = std::min(pattern.find_first_not_of('F', at), pattern.size());
            // The width counts the F's without the point, so ".FFF" becomes '.' with width 3.
            tokens.push_back({'.', static_cast<int>(end - at)});
            at = end;
        } else if (Contains(letters, c)) {
            const std::size_t end = std::min(pattern.find_first_not_of(c, at), pattern.size());
            tokens.push_back({c, static_cast<int>(end - at + 1)});
            at = end;
        } else if (c != '%') {  // "%d" is how a lone field is told from a standard form.
            tokens.push_back({.literal = pattern.substr(at - 1, 1)});
        }
    }
    return tokens;
}

// The width is a minimum: 123 at width 2 is still written "123".
void AppendPadded(std::string& text, std::int64_t number, int width) {
    fmt::format_to(std::back_inserter(text), "{:0{}}", number, width);
}

// Expects ticks from 0 to 9,999,999. With 1,200,000 and width 3, 'f' writes "120", 'F' writes "12"
// and '.' writes ".12".
void AppendFraction(std::string& text, const Token& token, std::int64_t ticks) {
    std::string digits = fmt::format("{:0{}}", ticks, FractionDigits).substr(0, token.width);
    // For all zeros npos + 1 is 0, which erases every digit, and then the point is left out too.
    if (token.letter != 'f') digits.erase(digits.find_last_not_of('0') + 1);
    if (token.letter == '.' && !digits.empty()) text += '.';
    text += digits;
}

// A mismatch consumes nothing and does not fail the reading, which lets Fraction treat the point
// as optional.
bool Reader::Accept(std::string_view literal) {
    if (!EqualsIgnoreCase(_rest.substr(0, literal.size()), literal)) return false;
    _rest.remove_prefix(literal.size());
    return true;
}

int Reader::Number(int minDigits, int maxDigits) {
    int number = 0;
    int digits = 0;
    // Nine digits at most keep the number within an int.
    for (; digits < std::min(maxDigits, 9) && !AtEnd() && IsDigit(_rest.front()); ++digits) {
        number = number * 10 + (_rest.front() - '0');
        _rest.remove_prefix(1);
    }
    Require(digits >= minDigits);
    return number;
}

int Reader::Fraction(const Token& token) {
    if (token.letter == '.' && !Accept(".")) return 0;
    const std::size_t before = _rest.size();
    // 'f' needs exactly its width in digits, the other two take up to that many.
    int ticks = Number(token.letter == 'f' ? token.width : 0, token.width);
    std::size_t digits = before - _rest.size();
    // Scales to seven places: "12" is read as 12 and becomes 1,200,000 ticks.
    for (; digits < FractionDigits; ++digits) ticks *= 10;
    for (; digits > FractionDigits; --digits) ticks /= 10;
    return ticks;
}

}  // namespace jigsaw::inline engine::time_pattern
