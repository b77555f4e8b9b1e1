#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time_span.hpp"

namespace jigsaw::inline engine {

class Culture;

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A Gregorian date and time, in ticks of 100 ns since 0001-01-01. Equality, order and differences use the
/// ticks alone, never the kind. A day that does not exist, or one outside the years 1 to 9999, throws
/// std::out_of_range. The present and the local zone are those of the runtime's clock.
class DateTime {
public:
    static const DateTime MinValue, MaxValue, UnixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {
        if (ticks < 0 || ticks > MaxTicks) ThrowOutOfRange();
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr DayOfWeek Weekday() const { return DayOfWeek((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }

    /// The midnight that began this day.
    constexpr DateTime Date() const { return DateTime(_ticks - TimeOfDay().Ticks(), _kind); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
    DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
    DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
    DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
    DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }

    /// A day that the resulting month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    /// An unspecified value is taken to be in the other zone. Both stop at the ends of the range.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// The local zone's offset at this moment; zero for a UTC value.
    TimeSpan UtcOffset() const;

    /// Since 1970-01-01 UTC. An unspecified value is taken as local; the results of `From` are UTC.
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    /// Ticks since 1601-01-01 UTC. An unspecified value is taken as local; the result of `From` is local.
    std::int64_t ToFileTime() const;
    static DateTime FromFileTime(std::int64_t fileTime);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    /// One letter names a standard form: "d" and "D" a short and a long date, "t" and "T" a short and a long
    /// time, "g", "G" (also for no pattern), "f" and "F" both; "o" round-trips, "s" and "u" sort.
    /// Anything longer is a custom pattern (time_pattern.hpp). Without a culture it is the invariant one.
    std::string ToString(std::string_view pattern = {}) const;
    std::string ToString(std::string_view pattern, const Culture& culture) const;

    /// As in JSON: 2024-05-01T19:00:00.25Z, without trailing zeros and with the zone that the kind calls for.
    std::string ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"); }

    /// Reads ISO 8601 and the invariant general form. "Z" gives a UTC value, an offset a local one.
    static std::optional<DateTime> TryParse(std::string_view text);

    /// In the invariant culture, with no white space to spare. Parts of the date that the pattern lacks
    /// are 1.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);

    /// Throws std::invalid_argument.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);

private:
    static constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

    [[noreturn]] static void ThrowOutOfRange();

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{719'162 * TimeSpan::TicksPerDay, DateTimeKind::Utc};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::DateTime> {
    std::size_t operator()(jigsaw::DateTime time) const noexcept { return time.Ticks(); }
};
