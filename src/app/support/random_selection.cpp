/*
 * Picks an index by weight: the weights are checked, a number is drawn, and a walk in shuffled
 * order subtracts weights from it until it is used up. The number comes from the picker's own
 * generator and the order from the shared list generator, so repeating a pick needs both in the
 * same state.
 */
#include "app/support/random_selection.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/clock.hpp"
#include "engine/core/engine_local.hpp"

namespace jigsaw::inline app {
namespace {

/// Spends `draw` on the weights in a shuffled order, and stops at the one that uses it up or at the last.
template <class Weight>
std::size_t Walk(std::span<const Weight> weights, double draw) {
    std::vector<std::size_t> order(weights.size());
    std::iota(order.begin(), order.end(), 0);
    for (const std::size_t index : ListExtensions::FastShuffleList(order)) {
        // With weights 2, 3 and 5 walked in that order, a draw of 4 falls to 2 and then to -1,
        // which picks the second.
        if ((draw -= weights[index]) < 0) return index;
    }
    // Reached when the weights sum to no more than the draw, as 0.2 and 0.3 do for 0.9. Callers
    // must reject an empty list first.
    return order.back();
}

std::int64_t LocalTicks() {
    // The clock is read once, so the offset belongs to the same instant that it is added to.
    const IClock& clock = CurrentClock();
    const std::int64_t utc = clock.UtcTicks();
    return utc + clock.UtcOffsetTicks(utc);
}

struct ListRandomizer {
    RandomGenerator generator{
        static_cast<std::uint64_t>(LocalTicks() / (IClock::TicksPerSecond / 1000) % 1000)};
};

}  // namespace

RandomGenerator& ListExtensions::Randomizer() {
    return EngineLocal<ListRandomizer>().generator;
}

std::uint64_t RandomPicker::SeedFromLocalTicks() {
    return static_cast<std::uint64_t>(LocalTicks() & 0xFFFF);
}

void RandomPicker::ResetRandomGenerator(std::optional<int> seed) {
    _random = seed ? RandomGenerator(*seed) : RandomGenerator();
}

std::size_t RandomPicker::PickIndex(std::span<const int> weights) {
    if (weights.empty()) throw std::invalid_argument("Items cannot be empty");
    if (std::ranges::min(weights) < 1)
        throw std::invalid_argument("There are some items with a non positive weight");
    // Summed in 64 bits so that a total beyond int is detected instead of overflowing.
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (total > std::numeric_limits<int>::max()) throw std::overflow_error("The total weight is too large");
    return Walk(weights, _random.Range(0, static_cast<int>(total)));
}

std::size_t RandomPicker::PickIndex(std::span<const float> probabilities) {
    if (probabilities.empty()) throw std::invalid_argument("Items cannot be empty");
    // NaN fails both comparisons, so it is rejected too.
    if (!std::ranges::all_of(probabilities,
                             [](float probability) { return probability > 0 && probability <= 1; })) {
        throw std::invalid_argument("There are some items with invalid weight");
    }
    return Walk(probabilities, _random.NextDouble());
}

RandomWeightedPickerFloat::Picker& RandomWeightedPickerFloat::Shared() {
    return EngineLocal<Picker>();
}

}  // namespace jigsaw::inline app
