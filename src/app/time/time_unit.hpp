// A span as a row of fields, one to a unit. The highest field takes in all larger units, the lowest the
// smaller ones as its fraction, and a single field the whole span. An unknown unit throws std::out_of_range.
#pragma once

#include <string_view>

#include "engine/core/time_span.hpp"

namespace jigsaw::inline app {

enum class TimeUnit { None, Milliseconds, Seconds, Minutes, Hours, Days };

struct TimeUnitExtensions {
    /// Reads one unit's field of a span, and puts it back.
    using GetUnit = double (*)(TimeSpan span, TimeUnit unit);
    using WithUnit = TimeSpan (*)(TimeSpan span, TimeUnit unit, double value);

    static std::string_view ToShortString(TimeUnit unit);

    /// What follows the unit's field in "1.02:30:15.500".
    static std::string_view ToSeparatorString(TimeUnit unit);

    static double GetUnitValue(TimeSpan span, TimeUnit unit);
    static TimeSpan WithUnitValue(TimeSpan span, TimeUnit unit, double value);

    static double GetLowestUnitValue(TimeSpan span, TimeUnit unit);
    static TimeSpan WithLowestUnitValue(TimeSpan span, TimeUnit unit, double value);

    static double GetHighestUnitValue(TimeSpan span, TimeUnit unit);
    static TimeSpan WithHighestUnitValue(TimeSpan span, TimeUnit unit, double value);

    /// Also refuses `None`.
    static double GetSingleUnitValue(TimeSpan span, TimeUnit unit);
    /// The span given is not read: it is there so that this is a `WithUnit` too.
    static TimeSpan FromSingleUnitValue(TimeSpan span, TimeUnit unit, double value);

    /// Drops what is smaller than a second or a larger unit.
    static TimeSpan SnapToUnit(TimeSpan span, TimeUnit unit);
};

}  // namespace jigsaw::inline app
