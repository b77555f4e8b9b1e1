#include "app/support/random_selection.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

struct Sector : IWeighted, IProbabilityItem {
    Sector(int weight) : weight(weight) {}

    int Weight() const override { return weight; }
    float Probability() const override { return static_cast<float>(weight) / 4; }

    int weight;
};

class RandomSelection : public RuntimeTest {
protected:
    RandomSelection() { EngineRandom() = RandomGenerator(1); }
};

TEST_F(RandomSelection, ShufflesReachEveryOrderEvenly) {
    std::map<std::string, int> full;
    std::set<std::string> fast;
    std::set<char> drawn;
    for (int i = 0; i < 6000; ++i) {
        std::string letters = "abc";
        drawn.insert(ListExtensions::Random(letters));
        fast.insert(ListExtensions::FastShuffleList(letters));
        ListExtensions::Shuffle(letters = "abc");
        ++full[letters];
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_THAT(fast, testing::ElementsAre("abc", "bac", "cba"));
    ASSERT_EQ(full.size(), 6u);
    for (const auto& [order, count] : full) EXPECT_NEAR(count, 1000, 100) << order;
    EXPECT_EQ(ListExtensions::Random(std::vector<int>()), 0);
}

TEST_F(RandomSelection, PicksFollowTheWeights) {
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
    EXPECT_NEAR(lastOfShort, 2000, 100);

    EXPECT_THROW(picker.PickAnItem({}), std::invalid_argument);
    EXPECT_THROW(picker.PickAnItem({1, 0}), std::invalid_argument);
    EXPECT_THROW(picker.PickAnItem({1, INT_MAX}), std::overflow_error);
    EXPECT_THROW(RandomWeightedPickerFloat::PickAnItem<Sector>({6}), std::invalid_argument);
}

}  // namespace
}  // namespace jigsaw
