// Custom patterns for dates and spans, shared by their writers and readers.
//
//   yy yyyy   year; 00 to 29 are read as 2000 to 2029     H HH h hh  hour of 24, of 12 (of 24 in a span)
//   M MM      month; MMM and MMMM name it                 m mm s ss  minute, second
//   d dd      day; in a date ddd and dddd name it         f...       digits of the second's fraction
//   tt        AM or PM                                    F...       the same without trailing zeros
//   zzz       offset from UTC; K as the kind calls for    \x 'x' "x" literal text, as is any other character
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw::inline engine::time_pattern {

/// A run of one field letter, or literal text when `letter` is 0.
struct Token {
    char letter = 0;
    int width = 0;
    std::string_view literal;
};

/// `letters` are those that name fields. A point before 'F' becomes the field '.', as it vanishes with an
/// empty fraction. The tokens view `pattern`. Throws std::invalid_argument for an unclosed quote or escape.
std::vector<Token> Tokenize(std::string_view pattern, std::string_view letters);

void AppendPadded(std::string& text, std::int64_t number, int width);

/// Writes an 'f', 'F' or '.' field of the ticks within a second.
void AppendFraction(std::string& text, const Token& token, std::int64_t ticks);

/// Takes a text apart from the front. A step that does not match marks the whole reading as failed.
class Reader {
public:
    explicit Reader(std::string_view text) : _rest(text) {}

    bool Accept(std::string_view literal);
    void Expect(std::string_view literal) { Require(Accept(literal)); }
    void Require(bool condition) { _failed |= !condition; }

    int Number(int minDigits, int maxDigits);

    /// Reads an 'f', 'F' or '.' field as ticks.
    int Fraction(const Token& token);

    bool AtEnd() const { return _rest.empty(); }
    bool Matched() const { return !_failed && AtEnd(); }

private:
    std::string_view _rest;
    bool _failed = false;
};

}  // namespace jigsaw::inline engine::time_pattern
