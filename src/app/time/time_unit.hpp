// A span as a row of fields, one to a unit. The highest field takes in all larger units, the lowest the
// smaller ones as its fraction, and a single field the whole span. An unknown unit throws std::out_of_range.
#pragma once

#include <string_view>

#include "engine/core/time_span.hpp"

namespace jigsaw::inline app {

enum class TimeUnit { None, Milliseconds, Seconds, Minutes, Hours, Days };

std::string_view ToShortString(TimeUnit unit);

/// What follows the unit's field in "1.02:30:15.500".
std::string_view ToSeparatorString(TimeUnit unit);

int GetUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithUnitValue(TimeSpan span, TimeUnit unit, double value);

double GetLowestUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithLowestUnitValue(TimeSpan span, TimeUnit unit, double value);

double GetHighestUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan WithHighestUnitValue(TimeSpan span, TimeUnit unit, double value);

/// Also refuses `None`.
double GetSingleUnitValue(TimeSpan span, TimeUnit unit);
TimeSpan FromSingleUnitValue(TimeUnit unit, double value);

/// Drops what is smaller than a second or a larger unit.
TimeSpan SnapToUnit(TimeSpan span, TimeUnit unit);

}  // namespace jigsaw::inline app
