#include <limits>

#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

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
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards, R"({rewards: [
        {countPieces: 16, modelLevelReward: {coins: 20}}, {countPieces: 36, modelLevelReward: {coins: 20}},
        {countPieces: 64, modelLevelReward: {coins: 20}}, {countPieces: 144, modelLevelReward: {coins: 30000000}}]})");
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings, R"({countFreeRewardAppliesAvailable: 2,
        rewardAddAmount: {coins: 0}, rewardsAdditionalMultiplied: [{countPieces: 16, multiplier: 1},
        {countPieces: 36, multiplier: 2}, {countPieces: 36, multiplier: 7}, {countPieces: 64, multiplier: 5},
        {countPieces: 144, multiplier: 100}]})");
    game.Start();
    game.WaitProjectInitialized();
    game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, 150, {});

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
        game.Resolve<IStorage<StatePuzzleRewardAdditional>>().SmartState().Set({c.freeApplied});
        ContextViewModel context;
        game.Resolve<IBuilderContextPuzzleReward>().Build(context, options, c.kind);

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

}  // namespace
}  // namespace jigsaw
