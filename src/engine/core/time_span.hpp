#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// A signed duration in ticks of 100 ns. Leaving the range throws std::overflow_error.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero, MinValue, MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    /// The parts are summed, whatever their sign or size. Throws std::out_of_range.
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// These round to the nearest millisecond. NaN throws std::invalid_argument.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value) { return FromMilliseconds(value * 1000); }
    static TimeSpan FromMinutes(double value) { return FromMilliseconds(value * 60'000); }
    static TimeSpan FromHours(double value) { return FromMilliseconds(value * 3'600'000); }
    static TimeSpan FromDays(double value) { return FromMilliseconds(value * 86'400'000); }

    constexpr std::int64_t Ticks() const { return _ticks; }

    /// The components carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "c" or none: [-][d.]hh:mm:ss[.fffffff]. "g": [-][d:]h:mm:ss[.FFFFFFF]. "G": [-]d:hh:mm:ss.fffffff.
    /// Anything else is a custom pattern (time_pattern.hpp), such as `hh\:mm`; it shows no sign.
    std::string ToString(std::string_view pattern = {}) const;

    /// Reads the three standard forms, "h:mm" and a whole number of days.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    static std::optional<TimeSpan> TryParseExact(std::string_view text, std::string_view pattern);

    /// Throws std::invalid_argument.
    static TimeSpan ParseExact(std::string_view text, std::string_view pattern);

private:
    std::int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};

}  // namespace jigsaw::inline engine
