/*
 * Makes, adds, writes and reads durations kept as one signed 64-bit count of ticks. The standard
 * forms are spelled as custom patterns, so one token writer and one token reader serve them all,
 * and the sign is handled around these two. Reading a standard form tries several patterns until
 * one fits the whole text. A span out of range throws, while a text that does not fit gives no
 * value until ParseExact turns that into an exception.
 */
#include "engine/core/time_span.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/strings.hpp"
#include "engine/core/time_pattern.hpp"

namespace jigsaw::inline engine {
namespace {

using namespace time_pattern;

// The largest whole number of milliseconds whose ticks still fit 64 bits.
constexpr std::int64_t MaxMilliseconds = TimeSpan::MaxValue.Ticks() / TimeSpan::TicksPerMillisecond;
constexpr std::string_view FieldLetters = "dhmsfF";

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("The time span is too long");
}

bool IsConstantForm(std::string_view pattern) {
    return pattern.empty() || pattern == "c";
}

// Drops the sign from each component rather than from the span, as the ticks of MinValue have no
// positive counterpart.
std::string WriteUnsigned(TimeSpan span, std::string_view pattern) {
    std::string text;
    for (const Token& token : Tokenize(pattern, FieldLetters)) {
        switch (token.letter) {
            case 0: text += token.literal; break;
            case 'd': AppendPadded(text, std::abs(span.Days()), token.width); break;
            case 'h': AppendPadded(text, std::abs(span.Hours()), token.width); break;
            case 'm': AppendPadded(text, std::abs(span.Minutes()), token.width); break;
            case 's': AppendPadded(text, std::abs(span.Seconds()), token.width); break;
            default: AppendFraction(text, token, std::abs(span.Ticks() % TimeSpan::TicksPerSecond));
        }
    }
    return text;
}

// Fields that the pattern lacks stay 0. The text must hold neither a sign nor surrounding space.
std::optional<TimeSpan> ReadUnsigned(std::string_view text, std::string_view pattern) {
    Reader reader(text);
    int days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    for (const Token& token : Tokenize(pattern, FieldLetters)) {
        switch (token.letter) {
            case 0: reader.Expect(token.literal); break;
            // A lone "d" reads 1 to 8 digits, while "dd" reads exactly two.
            case 'd': days = reader.Number(token.width, token.width == 1 ? 8 : token.width); break;
            case 'h': hours = reader.Number(token.width, 2); break;
            case 'm': minutes = reader.Number(token.width, 2); break;
            case 's': seconds = reader.Number(token.width, 2); break;
            default: fraction = reader.Fraction(token);
        }
    }
    // Days stop below the day count of MaxValue, 10,675,199, so the sum below cannot overflow even
    // at 23:59:59.9999999.
    reader.Require(days < TimeSpan::MaxValue.Days() && hours < 24 && minutes < 60 && seconds < 60);
    if (!reader.Matched()) return std::nullopt;
    return TimeSpan(days, hours, minutes, seconds) + TimeSpan(fraction);
}

// The first pattern to match wins. `negative` also serves as the number of characters to skip, 0
// or 1.
std::optional<TimeSpan> ReadSigned(std::string_view text, std::initializer_list<std::string_view> patterns) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    for (const std::string_view pattern : patterns) {
        if (const auto span = ReadUnsigned(text.substr(negative), pattern)) return negative ? -*span : *span;
    }
    return std::nullopt;
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // 24LL makes the whole sum 64 bits wide, which holds it even for the largest int in every
    // part.
    const std::int64_t total = (((days * 24LL + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    if (std::abs(total) > MaxMilliseconds) throw std::out_of_range("The time span is too long");
    _ticks = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    // Must come first: NaN compares false with everything and would pass the range check to a
    // meaningless cast.
    if (std::isnan(value)) throw std::invalid_argument("A time span cannot be made from NaN");
    // Halves go away from zero: 1.5 becomes 2 and -1.5 becomes -2. Infinity is stopped by the
    // range check.
    const double whole = std::round(value);
    if (std::abs(whole) > MaxMilliseconds) ThrowOverflow();
    return TimeSpan(static_cast<std::int64_t>(whole) * TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    // The sum goes into the by-value parameter, so a throw leaves both operands as they were, also
    // for +=.
    if (__builtin_add_overflow(_ticks, other._ticks, &other._ticks)) ThrowOverflow();
    return other;
}

// Negation and Abs come through here as zero minus the span, so for MinValue they throw.
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    if (__builtin_sub_overflow(_ticks, other._ticks, &other._ticks)) ThrowOverflow();
    return other;
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    const std::string sign = _ticks < 0 ? "-" : "";
    if (IsConstantForm(pattern)) {
        // One and a half seconds give "00:00:01" and then ".5000000". A span of whole seconds gets
        // no fraction, as an empty pattern writes nothing.
        return sign + WriteUnsigned(*this, Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               WriteUnsigned(*this, _ticks % TicksPerSecond != 0 ? ".fffffff" : "");
    }
    if (pattern == "g")
        return sign + WriteUnsigned(*this, Days() != 0 ? "d:h:mm:ss.FFFFFFF" : "h:mm:ss.FFFFFFF");
    if (pattern == "G") return sign + WriteUnsigned(*this, "d:hh:mm:ss.fffffff");
    return WriteUnsigned(*this, pattern);
}

// "1.02:03" fits the constant form, a day and 02:03, while "1:2:3:4" is left for "g".
std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    if (const auto span = TryParseExact(text, "c")) return span;
    return TryParseExact(text, "g");
}

// No value means that the text did not fit. A custom pattern with an unclosed quote still throws
// from Tokenize.
std::optional<TimeSpan> TimeSpan::TryParseExact(std::string_view text, std::string_view pattern) {
    if (IsConstantForm(pattern)) {
        // Single letters take one digit or two, so "7:05" and "07:05" both fit. A lone "5" is five
        // days.
        return ReadSigned(text, {"h:m:s.FFFFFFF", "d.h:m:s.FFFFFFF", "h:m", "d.h:m", "d"});
    }
    if (pattern == "g") return ReadSigned(text, {"h:m:s.FFFFFFF", "d:h:m:s.FFFFFFF", "h:m", "d"});
    if (pattern == "G") return ReadSigned(text, {"d:h:m:s.FFFFFFF"});
    // A custom pattern gets the text as it is, neither trimmed nor freed of a sign.
    return ReadUnsigned(text, pattern);
}

TimeSpan TimeSpan::ParseExact(std::string_view text, std::string_view pattern) {
    if (const auto span = TryParseExact(text, pattern)) return *span;
    // The text may come from outside, and is never quoted.
    throw std::invalid_argument(fmt::format("a text is not a time span of the form '{}'", pattern));
}

}  // namespace jigsaw::inline engine
