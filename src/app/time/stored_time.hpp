// Time values for configuration that must load whatever it holds: they are stored as text, and text that
// cannot be read gives the earliest date or a zero span, silently.
#pragma once

#include <compare>

#include "engine/core/date_time.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {

struct StoredDateTime {
    static void Describe(Fields<StoredDateTime>& fields);

    DateTime value = DateTime::UnixEpoch;

    operator DateTime() const { return value; }
    std::string ToString() const { return value.ToString(); }
    auto operator<=>(const StoredDateTime&) const = default;
};

struct StoredTimeSpan {
    static void Describe(Fields<StoredTimeSpan>& fields);

    StoredTimeSpan() = default;
    StoredTimeSpan(TimeSpan value) : value(value) {}
    explicit StoredTimeSpan(std::int64_t ticks) : value(ticks) {}
    /// The parts are summed, whatever their sign or size. Throws std::out_of_range.
    StoredTimeSpan(int hours, int minutes, int seconds) : value(hours, minutes, seconds) {}
    StoredTimeSpan(int days, int hours, int minutes, int seconds) : value(days, hours, minutes, seconds) {}
    StoredTimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
        : value(days, hours, minutes, seconds, milliseconds) {}

    TimeSpan value;

    operator TimeSpan() const { return value; }
    auto operator<=>(const StoredTimeSpan&) const = default;
};

class StoredTimeSpanRange {
public:
    static void Describe(Fields<StoredTimeSpanRange>& fields);

    StoredTimeSpanRange() = default;
    explicit StoredTimeSpanRange(TimeSpan start) : StoredTimeSpanRange(start, start) {}
    StoredTimeSpanRange(TimeSpan start, TimeSpan end) : Start{start}, End{end} {}

    StoredTimeSpan Start;
    StoredTimeSpan End;

    TimeSpan Duration() const { return End.value - Start.value; }

    /// Both ends are inside.
    bool IsInRange(TimeSpan time) const { return Start.value <= time && time <= End.value; }

    /// After one end was edited, these push the other out of its way.
    void OnStartChanged();
    void OnEndChanged();
};

}  // namespace jigsaw::inline app
