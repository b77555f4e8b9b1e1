/*
 * Checks the shared list randomizer, the shuffles and the two weighted pickers, for their seeds,
 * their spread and the input they refuse. The generators keep their state between calls, so a
 * sequence can be repeated only by restoring or reseeding that state. Tests of spread fix the
 * list's seed and count outcomes over thousands of draws.
 */
#include "app/support/random_selection.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

// One number serves both pickers: as a whole weight, and in quarters as a probability, so 1 and 3
// become 0.25 and 0.75. The constructor is implicit to let lists be written as plain numbers.
struct Sector : IWeighted, IProbabilityItem {
    Sector(int weight) : weight(weight) {}

    int Weight() const override { return weight; }
    float Probability() const override { return static_cast<float>(weight) / 4; }

    int weight;
};

using RandomSelection = RuntimeTest;

TEST_F(RandomSelection, GeneratorsAreSeededFromTheLocalTimeWhenFirstMade) {
    // 12:34:56.789 and some ticks, local time two hours ahead of UTC.
    constexpr std::int64_t hour = 3600 * IClock::TicksPerSecond;
    // Keeps the day of the test clock and replaces its time of day.
    const std::int64_t local = clock.UtcTicks() / (24 * hour) * 24 * hour + 12 * hour +
                               (34 * 60 + 56) * IClock::TicksPerSecond + 7'891'234;
    const auto lowTicks = static_cast<int>(local & 0xFFFF);
    clock.SetUtcOffsetTicks(2 * hour);
    // The clock holds UTC, so the offset is taken off again. Seeds taken from UTC would differ
    // from those expected here. The clock must be set before the first use of a generator, as that
    // is when it is seeded.
    clock.SetUtcTicks(local - 2 * hour);

    RandomGenerator byMillisecond(789);
    // The list's generator takes the 789 milliseconds as its seed, while the pickers take the low
    // 16 bits of the local ticks.
    EXPECT_EQ(ListExtensions::Randomizer().NextBits(), byMillisecond.NextBits());
    // A copy of the state after that one draw, to which each replay below returns.
    const RandomGenerator listState = ListExtensions::Randomizer();
    const std::vector<Sector> sectors{1, 2, 3, 4};
    RandomWeightedPicker<Sector> picker;
    std::vector<int> byPicker, byFloat;
    for (int i = 0; i < 20; ++i) byPicker.push_back(picker.PickAnItem(sectors).weight);
    for (int i = 0; i < 20; ++i) byFloat.push_back(RandomWeightedPickerFloat::PickAnItem(sectors).weight);

    // With the list's draws as they were, the seeds of the time repeat the picks, and another seed does not.
    auto picksWith = [&](int seed, bool floats) {
        ListExtensions::Randomizer() = listState;
        if (floats) {
            for (int i = 0; i < 20; ++i) picker.PickAnItem(sectors);  // the list draws that came first
            RandomWeightedPickerFloat::ResetRandomGenerator(seed);
        } else {
            picker.ResetRandomGenerator(seed);
        }
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) {
            picks.push_back(floats ? RandomWeightedPickerFloat::PickAnItem(sectors).weight
                                   : picker.PickAnItem(sectors).weight);
        }
        return picks;
    };
    EXPECT_EQ(picksWith(lowTicks, false), byPicker);
    // A neighbouring seed must give other picks; otherwise the match above would prove nothing
    // about the seed.
    EXPECT_NE(picksWith(lowTicks + 1, false), byPicker);
    EXPECT_EQ(picksWith(lowTicks, true), byFloat);
    EXPECT_NE(picksWith(lowTicks + 1, true), byFloat);
}

TEST_F(RandomSelection, ShufflesReachEveryOrderEvenly) {
    ListExtensions::Randomizer() = RandomGenerator(1);
    std::map<std::string, int> full;
    std::set<std::string> fast;
    std::set<char> drawn;
    for (int i = 0; i < 6000; ++i) {
        std::string letters = "abc";
        drawn.insert(ListExtensions::Random(letters));
        fast.insert(ListExtensions::FastShuffleList(letters));
        // Each full shuffle starts from the same order, whatever the fast one left behind.
        ListExtensions::Shuffle(letters = "abc");
        ++full[letters];
    }
    EXPECT_EQ(drawn.size(), 3u);
    // The fast shuffle reaches only the orders that one swap with the first letter gives: with
    // itself, with b or with c.
    EXPECT_THAT(fast, testing::ElementsAre("abc", "bac", "cba"));
    ASSERT_EQ(full.size(), 6u);
    // 6000 shuffles over 6 orders make 1000 each. The seed is fixed, so the counts do not vary
    // from run to run.
    for (const auto& [order, count] : full) EXPECT_NEAR(count, 1000, 100) << order;
    // An empty list gives the default value of its element type and does not throw.
    EXPECT_EQ(ListExtensions::Random(std::vector<int>()), 0);
}

TEST_F(RandomSelection, PicksFollowTheWeights) {
    ListExtensions::Randomizer() = RandomGenerator(1);
    RandomWeightedPicker<Sector> picker;
    const std::vector<Sector> sectors{1, 3};
    const std::vector<Sector> shortOfOne{2, 1};
    int byWeight = 0, byProbability = 0, lastOfShort = 0;
    for (int i = 0; i < 4000; ++i) {
        byWeight += picker.PickAnItem(sectors).weight == 3;
        byProbability += RandomWeightedPickerFloat::PickAnItem(sectors).weight == 3;
        lastOfShort += RandomWeightedPickerFloat::PickAnItem(shortOfOne).weight == 1;
    }
    EXPECT_NEAR(byWeight, 3000, 100);
    EXPECT_NEAR(byProbability, 3000, 100);
    // The probabilities 0.5 and 0.25 leave 0.25 over, which falls to the last item: 0.5 of 4000
    // picks is 2000. Sharing it out in proportion would give about 1333.
    EXPECT_NEAR(lastOfShort, 2000, 100);

    EXPECT_THROW(picker.PickAnItem({}), std::invalid_argument);
    // A weight of zero is refused even beside a valid one, and a sum beyond int is reported rather
    // than wrapped.
    EXPECT_THROW(picker.PickAnItem({1, 0}), std::invalid_argument);
    EXPECT_THROW(picker.PickAnItem({1, INT_MAX}), std::overflow_error);
    // 6 / 4 = 1.5 is more than a probability can be.
    EXPECT_THROW(RandomWeightedPickerFloat::PickAnItem<Sector>({6}), std::invalid_argument);
}

}  // namespace
}  // namespace jigsaw
