/*
 * Produces retry delays lazily from a smooth, roughly doubling curve sampled at random points.
 * Every walk keeps its own step counter and last curve value, while the random source is shared,
 * under a lock, with the other walks of the same result and, without a seed, with the whole
 * process.
 */
#include "collections/retry/backoff_generator.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <random>

namespace jigsaw::inline collections::inline RetryRoutine {
namespace {

constexpr double CurveFactor = 4.0;

/// Brings the median of the first delay close to the one asked for.
constexpr double MedianScale = 1 / 1.4;

/// The largest double that is a valid number of ticks.
constexpr double MaxTicks = static_cast<double>(std::numeric_limits<std::int64_t>::max()) - 1024;

}  // namespace

struct ConcurrentRandom::Source {
    explicit Source(unsigned seed) : engine(seed) {}

    std::mutex mutex;
    std::mt19937_64 engine;
};

std::shared_ptr<ConcurrentRandom::Source> ConcurrentRandom::s_random =
    std::make_shared<ConcurrentRandom::Source>(std::random_device()());

// A seed gives this object a private engine, so equal seeds yield equal sequences.
ConcurrentRandom::ConcurrentRandom(std::optional<int> seed)
    : _random(seed ? std::make_shared<Source>(*seed) : s_random) {}

double ConcurrentRandom::NextDouble() const {
    const std::scoped_lock lock(_random->mutex);
    return std::uniform_real_distribution<double>()(_random->engine);
}

RetryDelays BackoffGenerator::JitteredBackoff(TimeSpan medianFirstRetryDelay, int retryCount,
                                              std::optional<int> seed, bool fastFirst) {
    if (medianFirstRetryDelay.Ticks() < 0) {
        throw std::out_of_range(fmt::format("medianFirstRetryDelay should be >= 0ms (it is {} ticks)",
                                            medianFirstRetryDelay.Ticks()));
    }
    if (retryCount < 0)
        throw std::out_of_range(fmt::format("retryCount should be >= 0 (it is {})", retryCount));

    const ConcurrentRandom random(seed);
    const double targetTicksFirstDelay = static_cast<double>(medianFirstRetryDelay.Ticks());
    // The captured generator shares its source between walks, so even with a seed a second walk
    // continues the sequence instead of repeating it.
    return RetryDelays([=]() -> RetryDelays::Walk {
        return [=, i = 0, previous = 0.0]() mutable -> std::optional<TimeSpan> {
            if (i >= retryCount) return std::nullopt;
            // The counter moves on in either case, so below this line it is already 1 for the
            // first delay.
            if (i++ == 0 && fastFirst) return TimeSpan();
            // Each t falls in its own unit interval, so the curve only rises and no difference is
            // negative. With a median of 1 s, t = 0.5 gives 1.256 / 1.4, about 0.90 s; t = 1.5
            // then gives (2.787 - 1.256) / 1.4, about 1.09 s.
            const double t = i - 1 + random.NextDouble();
            const double next = std::exp2(t) * std::tanh(std::sqrt(CurveFactor * t));
            const double ticks = (next - std::exchange(previous, next)) * MedianScale * targetTicksFirstDelay;
            // fmin also catches the not-a-number that comes of two infinite steps.
            return TimeSpan(static_cast<std::int64_t>(std::fmin(ticks, MaxTicks)));
        };
    });
}

}  // namespace jigsaw::inline collections::inline RetryRoutine
