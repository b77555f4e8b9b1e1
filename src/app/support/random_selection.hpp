// Shuffles and draws. Each generator is seeded from the local time when it is made, so a run on a clock
// that is told when to move repeats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/core/random.hpp"

namespace jigsaw::inline app {

struct ListExtensions {
    /// The generator of every list operation, made at its first use in a run and seeded with the
    /// millisecond (0 to 999) of the local time then. Assigning it seeds every list draw after.
    static RandomGenerator& Randomizer();

    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        const auto first = std::ranges::begin(list);
        for (int i = static_cast<int>(std::ranges::size(list)) - 1; i > 0; --i) {
            std::iter_swap(first + i, first + Randomizer().Range(0, i + 1));
        }
    }

    /// 0 for an empty list.
    template <std::ranges::sized_range List>
    static int RandomIndex(const List& list) {
        return Randomizer().Range(0, static_cast<int>(std::ranges::size(list)));
    }

    /// A default value for an empty list.
    template <std::ranges::sized_range List>
    static std::ranges::range_value_t<List> Random(const List& list) {
        if (std::ranges::empty(list)) return {};
        return *std::ranges::next(std::ranges::begin(list), RandomIndex(list));
    }

    /// Stops one swap short of `Shuffle`, so not every order can come out.
    template <std::ranges::random_access_range List>
    static List& FastShuffleList(List& list) {
        const auto first = std::ranges::begin(list);
        const int count = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < count - 2; ++i) std::iter_swap(first + i, first + Randomizer().Range(i, count));
        return list;
    }
};

class IWeighted {
public:
    virtual ~IWeighted() = default;

    /// At least 1.
    virtual int Weight() const = 0;
};

class IProbabilityItem {
public:
    virtual ~IProbabilityItem() = default;

    /// Above 0 and at most 1.
    virtual float Probability() const = 0;
};

/// What both pickers share. Their items are values or pointers; no items or a bad weight throws
/// std::invalid_argument. Each picker draws its number from its own generator, seeded when it is made with
/// the low 16 bits of the local time's ticks; the order in which the items are walked comes from
/// `ListExtensions::Randomizer`.
class RandomPicker {
public:
    /// Without a seed it takes an unpredictable one.
    void ResetRandomGenerator(std::optional<int> seed = {});

protected:
    std::size_t PickIndex(std::span<const int> weights);
    std::size_t PickIndex(std::span<const float> probabilities);

    template <class T, class Getter>
    T Pick(const std::vector<T>& items, Getter weightOf) {
        std::vector<std::invoke_result_t<Getter, const T&>> weights;
        for (const T& item : items) weights.push_back(std::invoke(weightOf, item));
        return items[PickIndex(weights)];
    }

private:
    static std::uint64_t SeedFromLocalTicks();

    RandomGenerator _random{SeedFromLocalTicks()};
};

/// Picks an `IWeighted` in proportion to its weight. A total beyond `int` throws std::overflow_error.
template <class T>
class RandomWeightedPicker : public RandomPicker {
public:
    T PickAnItem(const std::vector<T>& items) { return Pick(items, &IWeighted::Weight); }
};

/// Picks an `IProbabilityItem`, from one generator for the whole run, made at its first use. Probabilities
/// that sum to less than 1 still always pick one.
class RandomWeightedPickerFloat {
public:
    template <class T>
    static T PickAnItem(const std::vector<T>& items) {
        return Shared().Pick(items, &IProbabilityItem::Probability);
    }

    /// Without a seed it takes an unpredictable one.
    static void ResetRandomGenerator(std::optional<int> seed = {}) { Shared().ResetRandomGenerator(seed); }

private:
    struct Picker : RandomPicker {
        using RandomPicker::Pick;
    };

    static Picker& Shared();
};

}  // namespace jigsaw::inline app
