#pragma once

#include <cstdint>

namespace jigsaw::inline engine {

/// The one source of time, in ticks of 100 ns. Engine time, UTC and local time all come from it.
class IClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    virtual ~IClock() = default;

    /// From an arbitrary start; never steps back.
    virtual std::int64_t MonotonicTicks() const = 0;

    /// From the start of year 1.
    virtual std::int64_t UtcTicks() const = 0;

    /// How far local time is ahead of UTC at that instant.
    virtual std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const = 0;
};

class SystemClock final : public IClock {
public:
    std::int64_t MonotonicTicks() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const override;
};

/// Moves only when told to, so that minutes of play take milliseconds. Starts on 15 June 2024 at noon, UTC.
class ManualClock final : public IClock {
public:
    void Advance(double seconds);

    /// Sets the date as a player could: the monotonic time does not notice.
    void SetUtcTicks(std::int64_t ticks) { _utc = ticks; }
    void SetUtcOffsetTicks(std::int64_t ticks) { _offset = ticks; }

    std::int64_t MonotonicTicks() const override { return _monotonic; }
    std::int64_t UtcTicks() const override { return _utc; }
    std::int64_t UtcOffsetTicks(std::int64_t) const override { return _offset; }

private:
    std::int64_t _monotonic = 0;
    std::int64_t _utc = UnixEpochTicks + 1'718'452'800 * TicksPerSecond;
    std::int64_t _offset = 0;
};

/// The clock of the running `Runtime`, or the system's when there is none.
const IClock& CurrentClock();

/// Makes `clock` the one that `CurrentClock` gives, or the system's again when it is null. The `Runtime` sets
/// its own for as long as it lives; the clock must outlive its turn. Any thread may read it meanwhile.
void SetCurrentClock(const IClock* clock);

/// Measures monotonic time from its creation.
class Stopwatch {
public:
    void Restart() { *this = {}; }
    std::int64_t ElapsedTicks() const { return CurrentClock().MonotonicTicks() - _start; }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedTicks()) / IClock::TicksPerSecond; }

private:
    std::int64_t _start = CurrentClock().MonotonicTicks();
};

}  // namespace jigsaw::inline engine
