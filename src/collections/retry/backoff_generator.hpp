#pragma once

#include <memory>
#include <optional>

#include "collections/retry/retry_policy.hpp"

namespace jigsaw::inline collections::inline RetryRoutine {

/// Uniform random numbers for any thread. Copies, and all that have no seed, draw from one source.
class ConcurrentRandom {
public:
    explicit ConcurrentRandom(std::optional<int> seed = std::nullopt);

    /// From 0 up to, but not including, 1.
    double NextDouble() const;
    double Uniform(double a, double b) const { return a == b ? a : a + (b - a) * NextDouble(); }

private:
    struct Source;
    /// The source of all those without a seed, for the whole process.
    static std::shared_ptr<Source> s_random;

    std::shared_ptr<Source> _random;
};

struct BackoffGenerator {
    /// Delays that about double, with enough jitter to keep many clients from retrying in step. With
    /// `fastFirst` the first is zero. Each run through them draws afresh. Throws std::out_of_range for a
    /// negative argument.
    static RetryDelays JitteredBackoff(TimeSpan medianFirstRetryDelay, int retryCount,
                                       std::optional<int> seed = std::nullopt, bool fastFirst = false);
};

}  // namespace jigsaw::inline collections::inline RetryRoutine
