/*
 * Draws pseudo-random numbers from one 64-bit state that NextBits advances; the generator's other
 * draws are cut from its result. Entropy seeds the default constructor and supplies the UUIDs.
 */
#include "engine/core/random.hpp"

#include <fmt/format.h>

#include <random>

#include "engine/core/engine_local.hpp"

namespace jigsaw::inline engine {
namespace {

std::uint64_t Entropy() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

}  // namespace

RandomGenerator::RandomGenerator() : _state(Entropy()) {}

// SplitMix64.
std::uint64_t RandomGenerator::NextBits() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. From -2 to 3 the count is 5, and offsets
    // 0 to 4 give -2 to 2.
    const std::uint64_t count = std::int64_t{max} - min;
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % count));
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * NextFloat();
}
double RandomGenerator::NextDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}
float RandomGenerator::NextFloat() {
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

RandomGenerator& EngineRandom() {
    return EngineLocal<RandomGenerator>();
}

std::string NewUuid() {
    const std::uint64_t high = Entropy();
    const std::uint64_t low = Entropy();
    // The literal 4 is the version. Shifting low by 50 leaves 14 bits and 0x8000 sets the variant,
    // so the fourth group starts with 8, 9, a or b.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       low >> 50 | 0x8000, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace jigsaw::inline engine
