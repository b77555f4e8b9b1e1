/*
 * Checks the sums and captions behind the final screen's reward without playing a puzzle. Remote
 * tables are set before the game starts, and the wallet and the stored count of free claims are
 * written directly. IBuilderContextPuzzleReward then fills a context from them, whose components
 * hold the balance before the reward and the additional reward on offer. The last test goes the
 * other way: it makes such a context by hand and reads the captions that the label providers draw
 * from it.
 */
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/di/container.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw {
namespace {

// One row of the table below: the kind of additional reward, the side of a square puzzle and the
// free claims already used, followed by what the built context must hold. A side of 6 means 36
// pieces.
struct CaseReward {
    const char* kind;
    int side;
    int freeApplied;
    const char* keyExpected;
    int countExpected;
    bool emptyExpected;
    bool freeExpected;
};

TEST_F(GameTest, TheFinalScreenOffersWhatItsKindAndTheSetUpAreWorth) {
    // There is no entry for 100 pieces here or in the multipliers, so the row with side 10 covers
    // a set-up that the tables don't know.
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards, R"({rewards: [
        {countPieces: 16, modelLevelReward: {coins: 20}}, {countPieces: 36, modelLevelReward: {coins: 20}},
        {countPieces: 64, modelLevelReward: {coins: 20}}, {countPieces: 144, modelLevelReward: {coins: 30000000}}]})");
    // 36 pieces are listed twice and the first entry counts: times 2 gives 20 more coins, where
    // times 7 would give 120.
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings, R"({countFreeRewardAppliesAvailable: 2,
        rewardAddAmount: {coins: 0}, rewardsAdditionalMultiplied: [{countPieces: 16, multiplier: 1},
        {countPieces: 36, multiplier: 2}, {countPieces: 36, multiplier: 7}, {countPieces: 64, multiplier: 5},
        {countPieces: 144, multiplier: 100}]})");
    game.Start();
    game.WaitProjectInitialized();
    game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, 150, {});

    // A multiplier adds the basic reward times one less than itself: 64 pieces give 20 * (5 - 1) =
    // 80, and 16 pieces give 20 * (1 - 1) = 0, which is empty. An extra of 0 coins still counts as
    // an offer, unlike a multiplied 0. With two free claims allowed, the row that has used two is
    // paid. An empty or unknown kind becomes no_rewarded and stays free even after five.
    for (const CaseReward& c : std::initializer_list<CaseReward>{
             {"multiplier", 6, 0, "multiplier", 20, false, true},
             {"multiplier", 8, 2, "multiplier", 80, false, false},
             {"multiplier", 4, 0, "multiplier", 0, true, true},
             {"multiplier", 10, 1, "multiplier", 0, true, true},
             // 30,000,000 coins times 99 is beyond an int, which the most there is stands in for.
             {"multiplier", 12, 0, "multiplier", std::numeric_limits<int>::max(), false, true},
             {"extra", 6, 1, "extra", 0, false, true},
             {"spin", 6, 0, "spin", 0, true, true},
             {"", 6, 5, "no_rewarded", 0, true, true},
             {"jackpot", 6, 5, "no_rewarded", 0, true, true},
         }) {
        SCOPED_TRACE(c.kind);
        const OptionsSetupPuzzle options{.cuttingId = "cut", .puzzleSize = {c.side, c.side}};
        // The count lives in storage that the rows share, so each row writes its own before
        // building.
        game.Resolve<IStorage<StatePuzzleRewardAdditional>>().SmartState().Set({c.freeApplied});
        // A new context for each row, so that no component of the row before can be read by
        // mistake.
        ContextViewModel context;
        game.Resolve<IBuilderContextPuzzleReward>().Build(context, options, c.kind);

        // The balance of 150 is taken to include the basic reward already, so the builder
        // subtracts it: 150 - 20 = 130. For side 12 the result is 150 - 30000000, which is below
        // zero and is not raised to it.
        const int basic = c.side == 10 ? 0 : c.side == 12 ? 30000000 : 20;
        EXPECT_EQ(context.GetComponent<ComponentContextCurrencyBeforeReward>().CurrencyBeforeReward,
                  150 - basic);
        const auto additional = context.GetComponent<ComponentContextLevelRewardAdditional>();
        EXPECT_EQ(additional.KeyRewardAdditional, c.keyExpected);
        EXPECT_EQ(additional.CurrencyReward.IsEmpty(), c.emptyExpected);
        EXPECT_EQ(additional.CurrencyReward.count, c.countExpected);
        EXPECT_EQ(additional.OptionsApplyReward.ApplyRewardForFree, c.freeExpected);
    }
}

// A saved balance may lie below nothing, and the basic reward of a remote table near the most there is.
TEST_F(GameTest, TheBalanceBeforeTheRewardStaysWithinAnInt) {
    // -5 - 2147483647 is -2147483652, four below the least int, so the result has to stop at that
    // least value instead of wrapping round to a positive one.
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                   "{rewards: [{countPieces: 16, modelLevelReward: {coins: 2147483647}}]}");
    game.Start();
    game.WaitProjectInitialized();
    game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, -5, {});
    ContextViewModel context;
    game.Resolve<IBuilderContextPuzzleReward>().Build(context, {.cuttingId = "cut", .puzzleSize = {4, 4}},
                                                      KeyRewardAdditional::Extra);
    EXPECT_EQ(context.GetComponent<ComponentContextCurrencyBeforeReward>().CurrencyBeforeReward,
              std::numeric_limits<int>::min());
}

// The remote tables may leave a member of an entry out: it reads as nothing, and the document still holds.
TEST_F(GameTest, ATableEntryThatLeavesOutAMemberReadsItAsNothing) {
    // 16 pieces appear first without coins and then with 40, and the third entry has coins but no
    // piece count.
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards, R"({rewards: [
        {countPieces: 16}, {countPieces: 16, modelLevelReward: {coins: 40}},
        {modelLevelReward: {coins: 70}}, {countPieces: 36, modelLevelReward: {coins: 30}}]})");
    // The same gaps in the other tables: a multiplier left out, a piece count left out, and
    // roulette sectors lacking an id, a chance or a reward.
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings, R"({typeRewardAdditional: multiplier,
        rewardsAdditionalMultiplied: [{countPieces: 36}, {countPieces: 36, multiplier: 3}, {multiplier: 5},
        {countPieces: 16, multiplier: 4}],
        rewardsRoulette: [{chancePercent: 100}, {id: 2}, {id: 3, reward: {coins: 9}}]})");
    game.Start();
    game.WaitProjectInitialized();
    const auto setUp = [](int side) {
        return OptionsSetupPuzzle{.cuttingId = "cut", .puzzleSize = {side, side}};
    };

    // The first entry of a set-up decides, even one without coins; one without a piece count fits none.
    const auto& basic = game.Resolve<IServicePuzzleReward>();
    // Side 4 is 16 pieces, whose first entry has no coins, so the 40 of the second entry is not
    // reached.
    EXPECT_EQ(basic.GetConfigPuzzleReward(setUp(4)).coins, 0);
    EXPECT_EQ(basic.GetConfigPuzzleReward(setUp(6)).coins, 30);
    auto& additional = game.Resolve<IServicePuzzleRewardAdditional>();
    EXPECT_EQ(additional.GetConfigPuzzleRewardMultiplier(setUp(4)).multiplier, 4);
    // The entry for 36 pieces without a multiplier hides the later one with 3, and the 5 without a
    // piece count is passed over.
    EXPECT_EQ(additional.GetConfigPuzzleRewardMultiplier(setUp(6)).multiplier, 0);
    // A multiplier of nothing offers no claim, rather than one below nothing.
    ContextViewModel context;
    // The basic reward for 36 pieces is 30, so a multiplier of 0 would come to 30 * (0 - 1) = -30
    // coins.
    game.Resolve<IBuilderContextPuzzleReward>().Build(context, setUp(6), KeyRewardAdditional::Multiplier);
    EXPECT_TRUE(context.GetComponent<ComponentContextLevelRewardAdditional>().CurrencyReward.IsEmpty());

    // Flattened to id, chance and coins, so that one comparison covers the order of the sectors as
    // well as the values that stand in for missing members.
    std::vector<std::tuple<int, float, int>> sectors;
    for (const ConfigRewardRouletteSector& sector : additional.GetRewardsRoulette())
        sectors.emplace_back(sector.id, sector.chancePercent, sector.reward.coins);
    EXPECT_THAT(sectors, testing::ElementsAre(std::tuple(0, 100.0f, 0), std::tuple(2, 0.0f, 0),
                                              std::tuple(3, 0.0f, 9)));
}

// The captions of the final screen's reward, word for word: two blanks before each sprite, none after the
// coin.
TEST_F(GameTest, TheRewardCaptionsCarryTheAdIconOnlyWhenAClaimIsPaid) {
    game.Start();
    game.WaitProjectInitialized();
    // Looks a provider up by its name and asks it for the text. The view model carries a copy of
    // the same context, so a provider finds the same components whichever of the two it reads.
    const auto caption = [](std::string_view provider, const ContextViewModel& context) {
        ViewModelWidget viewModel(std::make_shared<ContextViewModel>(context), nullptr);
        return ProjectContainer().ResolveByName<IProviderLabelValueString>(provider)->GetValue(context,
                                                                                               viewModel);
    };
    // A context with the numbers that the captions show: 120 coins basic, 50 to add and a
    // multiplier of 3. Whether a claim is free is the one thing that varies.
    const auto context = [](bool free) {
        ContextViewModel made;
        made.AddComponent(ComponentContextLevelRewardBasic{.ModelLevelReward = {120}});
        made.AddComponent(ComponentContextLevelRewardAdditionalAddAmount{.ModelLevelRewardAdd = {50}});
        made.AddComponent(ComponentContextLevelRewardAdditionalMultiplied{
            .ConfigPuzzleRewardMultiplier = {.countPieces = 36, .multiplier = 3}});
        ComponentContextLevelRewardAdditional additional;
        additional.OptionsApplyReward.ApplyRewardForFree = free;
        made.AddComponent(additional);
        return made;
    };
    // The two leading blanks belong to the constant, so a free caption, which adds an empty string
    // instead, must end right after its last word.
    constexpr auto Ad = R"(  <sprite name="iconad">)";

    EXPECT_EQ(game.Resolve<IProviderLabelLevelReward>().GetLabel(120),
              R"(Reward:  <sprite name="vqcoin">120)");
    EXPECT_EQ(caption("ProviderLabelLevelReward", context(true)), R"(Reward:  <sprite name="vqcoin">120)");
    EXPECT_EQ(caption("ProviderLabelLevelRewardClaimCurrent", context(true)), "Claim 120 coins");
    // The same three captions are read both ways, so the icon at the end is the sole difference
    // allowed.
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free);
        const std::string ad = free ? "" : Ad;
        EXPECT_EQ(caption("ProviderLabelLevelRewardClaimMultiplied", context(free)), "Claim x3" + ad);
        EXPECT_EQ(caption("ProviderLabelLevelRewardClaimAddAmount", context(free)), "+50 coins" + ad);
        EXPECT_EQ(caption("ProviderLabelLevelRewardRoulette", context(free)), "Spin for more" + ad);
    }
    // Without the record a claim counts as paid.
    EXPECT_EQ(caption("ProviderLabelLevelRewardClaimMultiplied", ContextViewModel()),
              std::string("Claim x0") + Ad);
    EXPECT_EQ(caption("ProviderLabelLevelRewardRoulette", ContextViewModel()),
              std::string("Spin for more") + Ad);
}

}  // namespace
}  // namespace jigsaw
