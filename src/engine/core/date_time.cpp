/*
 * Does the calendar and zone arithmetic on a single count of ticks. Calendar fields are worked out
 * anew from the ticks at each call, and results pass through constructors that throw when they
 * leave the range. Zone conversions ask the current clock for an offset and clamp at the ends of
 * the range instead.
 */
#include "engine/core/date_time.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/clock.hpp"

namespace jigsaw::inline engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FirstDay = chrono::year(1) / 1 / 1;
// The 1600 years from year 1 to 1601 hold four cycles of 97 leap days: 1600 * 365 + 388 = 584,388.
constexpr std::int64_t FileTimeEpoch = 584'388 * TimeSpan::TicksPerDay;

chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxValue.Ticks()), kind);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    // DaysInMonth also rejects a bad year or month, before chrono gets to see them.
    if (day < 1 || day > DaysInMonth(year, month)) ThrowOutOfRange();
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) ThrowOutOfRange();
    const chrono::days days = chrono::sys_days(chrono::year(year) / month / day) - FirstDay;
    _ticks = TimeSpan(static_cast<int>(days.count()), hour, minute, second).Ticks();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::UtcNow() {
    return DateTime(CurrentClock().UtcTicks(), DateTimeKind::Utc);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) ThrowOutOfRange();
    return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(_ticks).year());
}
int DateTime::Month() const {
    return static_cast<unsigned>(CalendarDay(_ticks).month());
}
int DateTime::Day() const {
    return static_cast<unsigned>(CalendarDay(_ticks).day());
}
int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0, in 64 bits so that the sum cannot overflow. 2024-01-31 plus one
    // month is 24,289, hence year 2024 and month 2, and the day drops to 29. DaysInMonth throws
    // for a year outside the range.
    const std::int64_t index = Year() * 12LL + (Month() - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, _kind) + TimeOfDay();
}

DateTime DateTime::AddYears(int years) const {
    // Ten thousand years leave the range from any date, so the clamp alters no valid result and
    // keeps the product within an int.
    return AddMonths(std::clamp(years, -10'000, 10'000) * 12);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return Clamped(_ticks + CurrentClock().UtcOffsetTicks(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    return Clamped(_ticks - UtcOffset().Ticks(), DateTimeKind::Utc);
}

TimeSpan DateTime::UtcOffset() const {
    if (_kind == DateTimeKind::Utc) return {};
    // The offset depends on the UTC moment that it is needed to find; a second look settles it.
    const auto& clock = CurrentClock();
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30, read as UTC, gives +2 and
    // leads to 23:30 the day before, where the second look finds the right +1.
    return TimeSpan(clock.UtcOffsetTicks(_ticks - clock.UtcOffsetTicks(_ticks)));
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Neither quotient is negative, so times before 1970 round down: half a second before it gives
    // -1, which ToUnixMilliseconds turns into -1000 + 500 = -500.
    return ToUniversalTime().Ticks() / TimeSpan::TicksPerSecond -
           UnixEpoch.Ticks() / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return ToUnixSeconds() * 1000 + Millisecond();
}
DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return UnixEpoch.AddSeconds(seconds);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return UnixEpoch.AddMilliseconds(milliseconds);
}

std::int64_t DateTime::ToFileTime() const {
    const std::int64_t fileTime = ToUniversalTime()._ticks - FileTimeEpoch;
    if (fileTime < 0) ThrowOutOfRange();
    return fileTime;
}

DateTime DateTime::FromFileTime(std::int64_t fileTime) {
    if (fileTime < 0) ThrowOutOfRange();
    return (DateTime(FileTimeEpoch, DateTimeKind::Utc) + TimeSpan(fileTime)).ToLocalTime();
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Checked before adding: two values of up to MaxTicks still fit in 64 bits together, and the
    // constructor then rejects a sum outside the range.
    if (span.Ticks() > MaxTicks) ThrowOutOfRange();
    return DateTime(_ticks + span.Ticks(), _kind);
}

void DateTime::ThrowOutOfRange() {
    throw std::out_of_range("No such date or time");
}

}  // namespace jigsaw::inline engine
