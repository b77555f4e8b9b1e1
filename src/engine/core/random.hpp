#pragma once

#include <cstdint>
#include <string>

namespace jigsaw::inline engine {

/// A small pseudo-random generator. A seed gives the same draws on every machine and standard library.
/// Not for secrets.
class RandomGenerator {
public:
    /// Seeded by the operating system.
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed) : _state(seed) {}

    std::uint64_t NextBits();

    /// In [min, max); `min` when that is empty.
    int Range(int min, int max);

    /// Between the two, in either order.
    float Range(float min, float max);

    /// In [0, 1).
    double NextDouble();
    float NextFloat();

private:
    std::uint64_t _state;
};

/// The runtime's shared generator. To repeat a run: `EngineRandom() = RandomGenerator(seed)`.
RandomGenerator& EngineRandom();

/// A random UUID: lower-case, 8-4-4-4-12. Drawn from the operating system, so that seeding never repeats one.
std::string NewUuid();

}  // namespace jigsaw::inline engine
