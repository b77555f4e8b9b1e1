#include "features/content/next_level.hpp"
#include "features/content/service_level_content_update.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/economy/wallet/service_wallet.hpp"
#include "features/levels/core/service_levels.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class FinishedPuzzle : public PuzzleTest {
protected:
    FinishedPuzzle() {
        game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                       "{rewards: [{countPieces: 16, modelLevelReward: {coins: 50}}]}");
    }

    void SetBalance(int coins) {
        game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, coins, {});
    }

    int Balance() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }
};

TEST_F(FinishedPuzzle, PaysOnceBeforeTheFinalScreenWhoseCounterRunsFromTheOldBalance) {
    game.Start();
    game.WaitProjectInitialized();
    SetBalance(100);
    Open({.pieces = 16});
    game.TakeEvents();

    player.Place(16);
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    EXPECT_EQ(Balance(), 150);
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), "100");
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("50"));

    game.Seconds(3);
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), "150");
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(R"(currency {"earn":{"place":"dialog_final_reward","currency_type":{"coins":50}}})"));
    EXPECT_THAT(game.TakeEvents("screens"), ElementsAre(R"(screens {"final":"open"})"));
    EXPECT_EQ(Balance(), 150);
}

TEST_F(FinishedPuzzle, NextOpensTheStartScreenOfAnotherLevel) {
    Open({.pieces = 16});
    const std::string finished = game.Resolve<IServiceLevels>().GetModelsAll().front().id;
    player.Place(16);
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(2);

    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    const std::vector<std::string> offered =
        game.Resolve<IStorage<StateContentGenerated>>().Get("ContentNextLevel").content;
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NE(offered[0], finished);
    EXPECT_THAT(game.TakeEvents("screens"), Contains(R"(screens {"final":"close"})"));
}

TEST_F(GameTest, NextLevelSharesATagIsFreshAndIsNotOfferedAgainSoon) {
    game.Start();
    game.WaitProjectInitialized();
    const std::vector<ModelLevel> levels = game.Resolve<IServiceLevels>().GetModelsAll();
    const auto tagged = std::ranges::find_if(levels, [](const ModelLevel& level) {
        return level.IsOfType(KeyLevelType::Regular) &&
               !level.GetComponent<ComponentConfigLevelTags>().Tags.empty();
    });
    ASSERT_NE(tagged, levels.end());
    const std::string tag = tagged->GetComponent<ComponentConfigLevelTags>().Tags.front();

    auto& next = game.Resolve<IServiceContentNextLevel>();
    std::vector<std::string> offered;
    while (const std::optional<std::string> id = next.GetNextLevelId(*tagged)) {
        const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel(*id);
        EXPECT_TRUE(level.IsOfType(KeyLevelType::Regular));
        EXPECT_THAT(level.GetComponent<ComponentConfigLevelTags>().Tags, Contains(tag)) << *id;
        EXPECT_THAT(offered, Not(Contains(*id)));
        offered.push_back(*id);
        if (offered.size() == 20) break;
    }
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(game.Resolve<IStorage<StateContentGenerated>>().Get("ContentNextLevel").content, offered);
}

}  // namespace
}  // namespace jigsaw
