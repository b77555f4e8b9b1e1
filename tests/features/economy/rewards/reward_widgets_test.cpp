/*
 * Checks the widgets that present rewards: the size of a coin in a step track, the words of the
 * reward labels, and a coin label that counts up. Sizes and label texts are first checked directly
 * on functions and providers. Where a module or an action graph has to run, a test writes a small
 * window and its layout as YAML into the data folder and opens it through the navigation service.
 * The view model or context handed to that window then drives what is read back from the scene.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_tree.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw {
namespace {

// Overrides the width alone, so the height of the target stays as its layout designed it.
ConfigItemSize Width(float x) {
    return {.overrideX = true, .x = x};
}

TEST(StepSizes, EachAppliesFromItsStepCountOn) {
    // The entry with the greatest key not above the step count applies: 7 steps take the entry of
    // 5, and 30 steps that of 8.
    const std::map<int, ConfigItemSize> sizes{{1, Width(10)}, {5, Width(50)}, {8, Width(80)}};
    for (const auto [steps, width] :
         {std::pair{0, 0.f}, {1, 10}, {4, 10}, {5, 50}, {7, 50}, {8, 80}, {30, 80}})
        EXPECT_EQ(TargetSize(sizes, steps).x, width) << steps;
    // Zero steps lie before the first key, and an empty map has no entry at all. Both give a size
    // that overrides nothing.
    EXPECT_FALSE(TargetSize(sizes, 0).overrideX);
    EXPECT_FALSE(TargetSize({}, 3).overrideX);
}

// The path under layouts has to match the key given to Write, which stores the layout as
// layouts/<key>.yaml.
constexpr const char* Window = R"(
WindowWidgets: {preferences: {addInHistory: true, fullCoverage: true, layer: 5}, layouts: [layouts/Step]}
)";

// The coin is designed as 100 by 100. The module's id, Coin, is the name under which the step's
// context holds the size for it.
constexpr const char* StepLayout = R"(
use: common/screen
children:
  - {name: coin, size: [100, 100], Image: , WindowComponent: {modules: [{type: ModuleStepReward, id: Coin, target: .}]}}
)";

constexpr const char* Counting = R"(
WindowWidgets: {preferences: {addInHistory: true, fullCoverage: true, layer: 5}, layouts: [layouts/Counting]}
)";

// The graph shows the balance before the reward, waits one second and then counts up to the actual
// balance over another second. Both actions reach the text through the counter component and the
// label_coins tag.
constexpr const char* CountingLayout = R"(
use: common/screen
children:
  - name: counter
    height: 120
    WindowComponent:
    children: [{use: common/text, tag: label_coins, typeLabelView: ViewInt}]
  - ComponentGraphOwner:
    GraphOwner:
      tree:
        - !ActionRewardSetLabelCoinsBeforeReward {component: counter, labelTagGenericId: label_coins}
        - !ActionDelay 1
        - !ActionRewardSetLabelCoinsActual
          component: counter
          labelTagGenericId: label_coins
          animated: true
          durationAnimationUpdate: 1
)";

class RewardWidgets : public GameTest {
protected:
    RewardWidgets() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    /// An item of a track with these coin sizes on phones.
    ViewModelPtr BuildStep(int stepsCount, std::optional<std::map<int, ConfigItemSize>> coinSizes) {
        // Without sizes the track's context is left lacking its config component, which is the
        // case that has to be reported.
        const ContextPtr trackContext = MakeContext();
        if (coinSizes) {
            ContainerConfigUiStepReward track;
            track.mapElementsSizes[WindowSystemDeviceType::Phone].coinSize = *coinSizes;
            trackContext->AddComponent(ComponentContextConfigUiStepReward{{}, track});
        }
        // This assigns the field, since the config of the same name ended with its block above.
        // The field keeps the track alive after the return, while the test still works with the
        // step built from it.
        track = game.Resolve<IBuilderViewModelWidget>().Build(trackContext, nullptr);
        return game.Resolve<IBuilderViewModelProgressbar>().CreateViewModel(
            {.Index = 0, .StepsCount = stepsCount, .StepIndex = 0}, nullptr, *track, nullptr);
    }

    /// The window of that key, and its layout under layouts/<key>.
    void Write(const std::string& key, const char* window, const char* layout) {
        // The data folder's own assets folder is added as a root, so the window can be opened by
        // its key like any other.
        const std::filesystem::path root = DataFolder() / "assets";
        Assets::AddRoot(root);
        std::filesystem::create_directories(root / "windows");
        std::filesystem::create_directories(root / "layouts");
        WriteFile(root / "windows" / (key + ".yaml"), window);
        WriteFile(root / "layouts" / (key + ".yaml"), layout);
    }

    /// The size that the module gave the coin.
    Vector2 ShowStep(const ViewModelPtr& step) {
        Write("Step", Window, StepLayout);
        const Handle<WindowWidgets> window = game.Await(game.Resolve<IServiceNavigation>().ShowWindow(
            "Step", nullptr, std::make_shared<ConfigViewModelWidgetAsset>()));
        // The window was opened without a context, so the step reaches its modules here. The size
        // is read straight afterwards with no frame in between, which means the module has to
        // apply it during this call.
        window->DoPassViewModel(step);
        return game.Find("Step/coin").Transform().Size();
    }

    ViewModelPtr track;
};

TEST_F(RewardWidgets, AStepTakesTheSizeThatItsTrackGivesItsNumberOfSteps) {
    // Six steps fall under the entry that starts at 5, so the width is 60 and not 40.
    const ViewModelPtr step = BuildStep(6, std::map<int, ConfigItemSize>{{1, Width(40)}, {5, Width(60)}});
    EXPECT_EQ(step->Context()->GetComponent<ComponentContextElementsSizes>().Sizes.GetOr("Coin", {}).x, 60);
    // The width comes from the track, and the height is still the designed 100.
    EXPECT_EQ(ShowStep(step), (Vector2{60, 100}));
}

TEST_F(RewardWidgets, AStepWithoutItsTrackIsReportedAndKeepsItsDesignedSize) {
    const ViewModelPtr step = BuildStep(6, std::nullopt);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("Can't find ComponentContextConfigUiStepReward"));
    // A missing config must still yield a step, and the lines below dereference it.
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->Context()->HasComponent<ComponentContextElementsSizes>());
    EXPECT_EQ(ShowStep(step), (Vector2{100, 100}));
}

TEST_F(RewardWidgets, RewardLabelsShowTheWordOfTheLanguageAColonTwoSpacesAndTheCount) {
    ContextViewModel context;
    context.AddComponent(ComponentContextRewardCurrency{{}, {.keyCurrency = "coins", .count = 150}});
    ViewModelWidget viewModel(nullptr, nullptr);
    const auto text = [&](std::string_view provider) {
        return ProjectContainer().ResolveByName<IProviderLabelValueString>(provider)->GetValue(context,
                                                                                               viewModel);
    };
    // Resolved once and used again after the language changes, so a label that kept its first word
    // would be caught.
    const IProviderLabelLevelReward& finalScreen = game.Resolve<IProviderLabelLevelReward>();
    EXPECT_EQ(text("ProviderLabelRewardFormatRewardXCurrency"), R"(Reward:  <sprite name="vqcoin">150)");
    EXPECT_EQ(text("ProviderLabelRewardFormatXCurrency"), "150 coins");
    EXPECT_EQ(finalScreen.GetLabel(10), R"(Reward:  <sprite name="vqcoin">10)");

    // The colon and the spaces are the label's own, whatever the language's punctuation.
    game.Resolve<IServiceLocalization>().ChangeLanguage("fr");
    EXPECT_EQ(text("ProviderLabelRewardFormatRewardXCurrency"), R"(Récompense:  <sprite name="vqcoin">150)");
    EXPECT_EQ(finalScreen.GetLabel(10), R"(Récompense:  <sprite name="vqcoin">10)");
}

TEST_F(RewardWidgets, ACoinLabelShowsTheBalanceBeforeTheRewardAndThenCountsUpToTheBalance) {
    // The wallet already holds 80 while the context below says 50 came before, so the label has 30
    // coins to count up.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 80, {});
    Write("Counting", Counting, CountingLayout);
    const auto context = MakeContext(ComponentContextCurrencyBeforeReward{{}, "coins", 50});
    game.Await(game.Resolve<IServiceNavigation>().ShowWindow("Counting", context,
                                                             std::make_shared<ConfigViewModelWidgetAsset>()));
    const auto shown = [this] { return std::stoi(game.TextOf("Counting/label_coins")); };

    // Seeing 50 marks the start of the graph's one-second delay, and the waits below are measured
    // from here.
    game.WaitUntil([&] { return shown() == 50; });
    // 1.5 s is the delay plus half of the count, so the number has to lie strictly between the two
    // balances.
    game.Seconds(1.5);
    EXPECT_GT(shown(), 50);
    EXPECT_LT(shown(), 80);
    // 2.5 s in all, half a second past the end of the count.
    game.Seconds(1);
    EXPECT_EQ(shown(), 80);
}

}  // namespace
}  // namespace jigsaw
