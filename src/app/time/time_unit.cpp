/*
 * Splits a span into fields, and rebuilds it from them, by tick arithmetic over one table of
 * units. Larger and Smaller give the parts on either side of a field, which the getters take away
 * and the setters keep. Integer division and remainder go toward zero, so a negative span has
 * negative fields. None reads as 0 and leaves an edited span unchanged, but is refused as a single
 * unit's value.
 */
#include "app/time/time_unit.hpp"

#include <cmath>
#include <stdexcept>

namespace jigsaw::inline app {
namespace {

using enum TimeUnit;

struct Unit {
    std::string_view label;
    std::string_view separator;
    std::int64_t ticks;
};

// Indexed by the value of TimeUnit, so the rows must keep the enum's order. None has 0 ticks and
// must not reach a division or remainder.
constexpr Unit Units[] = {
    {"", "", 0},
    {"ms", "", TimeSpan::TicksPerMillisecond},
    {"s", ".", TimeSpan::TicksPerSecond},
    {"m", ":", TimeSpan::TicksPerMinute},
    {"h", ":", TimeSpan::TicksPerHour},
    {"D", ".", TimeSpan::TicksPerDay},
};

[[noreturn]] void Refuse(TimeUnit unit) {
    throw std::out_of_range("timeUnit: " + std::to_string(static_cast<int>(unit)));
}

const Unit& About(TimeUnit unit) {
    if (unit < None || unit > Days) Refuse(unit);
    return Units[static_cast<int>(unit)];
}

TimeSpan Truncated(TimeSpan span, TimeUnit unit) {
    return span - TimeSpan(span.Ticks() % About(unit).ticks);
}

/// The part of the span that is made of units larger than this one.
TimeSpan Larger(TimeSpan span, TimeUnit unit) {
    if (unit <= None || unit > Days) Refuse(unit);
    return unit == Days ? TimeSpan() : Truncated(span, TimeUnit(static_cast<int>(unit) + 1));
}

/// That many of the unit, to the nearest millisecond.
TimeSpan FromUnit(TimeUnit unit, double value) {
    return TimeSpan::FromMilliseconds(value * TimeSpan(About(unit).ticks).TotalMilliseconds());
}

/// The part that is made of smaller units, down to milliseconds.
TimeSpan Smaller(TimeSpan span, TimeUnit unit) {
    return Truncated(span, Milliseconds) - Truncated(span, unit);
}

}  // namespace

std::string_view TimeUnitExtensions::ToShortString(TimeUnit unit) {
    return About(unit).label;
}
std::string_view TimeUnitExtensions::ToSeparatorString(TimeUnit unit) {
    return About(unit).separator;
}

double TimeUnitExtensions::GetUnitValue(TimeSpan span, TimeUnit unit) {
    return unit == None ? 0 : static_cast<double>((span - Larger(span, unit)).Ticks() / About(unit).ticks);
}

TimeSpan TimeUnitExtensions::WithUnitValue(TimeSpan span, TimeUnit unit, double value) {
    // Adding the difference keeps the other fields unless the value exceeds its own: setting the
    // minutes of 0:50 to 70 adds 20 and gives 1:10.
    return span + FromUnit(unit, value - GetUnitValue(span, unit));
}

double TimeUnitExtensions::GetLowestUnitValue(TimeSpan span, TimeUnit unit) {
    if (unit == None) return 0;
    if (unit == Days) return span.TotalDays();
    // For 2:30:15 and Minutes, the hours are taken away and the remaining 30:15 reads as 30.25.
    return GetSingleUnitValue(Truncated(span, Milliseconds) - Larger(span, unit), unit);
}

TimeSpan TimeUnitExtensions::WithLowestUnitValue(TimeSpan span, TimeUnit unit, double value) {
    if (unit == None) return span;
    return Larger(span, unit) + FromUnit(unit, unit == Milliseconds ? std::trunc(value) : value);
}

double TimeUnitExtensions::GetHighestUnitValue(TimeSpan span, TimeUnit unit) {
    return unit == None ? 0 : GetSingleUnitValue(SnapToUnit(span, unit), unit);
}

TimeSpan TimeUnitExtensions::WithHighestUnitValue(TimeSpan span, TimeUnit unit, double value) {
    // Replaces the unit together with all above it: Hours set to 5 turns 1.02:30:00 into 05:30:00.
    return unit == None ? span : Smaller(span, unit) + FromUnit(unit, value);
}

double TimeUnitExtensions::GetSingleUnitValue(TimeSpan span, TimeUnit unit) {
    // Floating-point division by the 0 ticks of None would raise no error, only give infinity or
    // NaN.
    if (unit == None) Refuse(unit);
    return static_cast<double>(span.Ticks()) / static_cast<double>(About(unit).ticks);
}

TimeSpan TimeUnitExtensions::FromSingleUnitValue(TimeSpan, TimeUnit unit, double value) {
    return FromUnit(unit, value);
}

TimeSpan TimeUnitExtensions::SnapToUnit(TimeSpan span, TimeUnit unit) {
    return unit == None || unit == Milliseconds ? span : Truncated(span, unit);
}

}  // namespace jigsaw::inline app
