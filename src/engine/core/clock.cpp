/*
 * Gives the time in ticks from the system's steady and wall clocks, or from a clock installed
 * through a shared atomic pointer.
 */
#include "engine/core/clock.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace jigsaw::inline engine {
namespace {

template <class Clock>
std::int64_t TicksSinceEpoch() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, IClock::TicksPerSecond>>;
    // The cast drops the remainder: 1,999 ns are 19 ticks.
    return std::chrono::duration_cast<Ticks>(Clock::now().time_since_epoch()).count();
}

std::atomic<const IClock*> current = nullptr;

}  // namespace

const IClock& CurrentClock() {
    static const SystemClock system;
    // Loaded once, so that a change by another thread cannot fall between the test and the use.
    const IClock* clock = current;
    return clock ? *clock : system;
}

void SetCurrentClock(const IClock* clock) {
    current = clock;
}

std::int64_t SystemClock::MonotonicTicks() const {
    return TicksSinceEpoch<std::chrono::steady_clock>();
}

std::int64_t SystemClock::UtcTicks() const {
    return UnixEpochTicks + TicksSinceEpoch<std::chrono::system_clock>();
}

std::int64_t SystemClock::UtcOffsetTicks(std::int64_t utcTicks) const {
    const std::time_t instant = (utcTicks - UnixEpochTicks) / TicksPerSecond;
    std::tm local{};
    // `tm_gmtoff` is in seconds, so an hour ahead gives 36,000,000,000 ticks. If the conversion
    // fails, local time equals UTC.
    return localtime_r(&instant, &local) ? local.tm_gmtoff * TicksPerSecond : 0;
}

void ManualClock::Advance(double seconds) {
    const std::int64_t ticks = std::llround(seconds * TicksPerSecond);
    _monotonic += ticks;
    _utc += ticks;
}

}  // namespace jigsaw::inline engine
