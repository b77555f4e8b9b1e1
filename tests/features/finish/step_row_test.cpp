#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/finish/dialog_part_completed_reward.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw {
namespace {

/// The row of steps of the dialog that pays a step's coins, read through the providers that its widgets name.
class StepRow : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
    }

    template <class T>
    static T& Named(std::string_view name) {
        T* provider = ProjectContainer().ResolveByName<T>(name);
        if (!provider) throw std::logic_error(std::string(name) + " is not bound");
        return *provider;
    }

    /// Every icon and template its own address, so that the row tells which one each step was given.
    static ContainerConfigUiStepReward Track(bool animated = true) {
        const auto named = [](const char* address) { return Resource{.address = address, .guid = address}; };
        ContainerConfigUiStepReward track;
        for (const char* id : {"DefaultCoin", "CompletedCoin"}) track.coins[id].icon = named(id);
        for (const char* id : {"DefaultProgress", "StartProgress"}) track.progress[id].icon = named(id);
        track.colors[true].color = Color{0, 1, 0, 1};
        track.colors[false].color = Color{1, 0, 0, 1};
        track.defaultListItemView = named("default");
        if (animated) track.animatedListItemView = named("animated");
        return track;
    }

    /// What each item of the row shows, in the row's order: "coin icon/progress icon/template/completed".
    static std::vector<std::string> Row(int stepIndex, int stepsCount, bool animated = true) {
        const ContextPtr context =
            MakeContext(ComponentContextStep{.StepIndex = stepIndex, .StepsCount = stepsCount},
                        ComponentContextConfigUiStepReward{{}, Track(animated)});
        ViewModelWidget parent(context, nullptr);
        ViewModelList items;
        Named<IProviderViewModelsList>("ProviderViewModelsStepRewards").GetList(*context, parent, items, {});
        std::vector<std::string> row;
        for (const ViewModelPtr& item : items) {
            const IContextViewModel& of = *item->Context();
            row.push_back(
                Named<IProviderGraphicsResource>("ProviderGraphicsStepRewardCoinIcon").GetValue(of).address +
                "/" +
                Named<IProviderGraphicsResource>("ProviderGraphicsStepRewardProgressIcon")
                    .GetValue(of)
                    .address +
                "/" +
                Named<IProviderListItemSourceByContext>("ProviderStepRewardItemListItemSource")
                    .GetItemSource(of)
                    .address +
                "/" +
                (Named<IProviderGraphicsColorByContext>("ProviderColorStepRewardProgress").GetColor(of) ==
                         Color{0, 1, 0, 1}
                     ? "completed"
                     : "open"));
        }
        return row;
    }
};

TEST_F(StepRow, ShowsTheLastStepFirstWithTheOneJustReachedAnimated) {
    EXPECT_EQ(Row(1, 4), (std::vector<std::string>{"DefaultCoin/DefaultProgress/default/open",
                                                   "DefaultCoin/DefaultProgress/default/open",
                                                   "CompletedCoin/DefaultProgress/animated/completed",
                                                   "CompletedCoin/StartProgress/default/completed"}));
    // No step reached yet; every step reached; no animated template.
    EXPECT_EQ(Row(-1, 2), (std::vector<std::string>{"DefaultCoin/DefaultProgress/default/open",
                                                    "DefaultCoin/StartProgress/default/open"}));
    EXPECT_EQ(Row(3, 2), (std::vector<std::string>{"CompletedCoin/DefaultProgress/default/completed",
                                                   "CompletedCoin/StartProgress/default/completed"}));
    EXPECT_EQ(Row(0, 2, false), (std::vector<std::string>{"DefaultCoin/DefaultProgress/default/open",
                                                          "CompletedCoin/StartProgress/default/completed"}));
    EXPECT_TRUE(Row(0, 0).empty());
}

// A widget of the dialog asked without the record that it is made for is a fault of the configuration, and
// says so, rather than showing a step or a share of the picture that nobody reached.
TEST_F(StepRow, ItsProvidersRefuseAContextWithoutTheirRecord) {
    const ContextPtr empty = MakeContext();
    ViewModelWidget viewModel(empty, nullptr);
    for (const char* label : {"ProviderLabelPuzzleProgress", "ProviderLabelStepReward"})
        EXPECT_THROW(Named<IProviderLabelValueString>(label).GetValue(*empty, viewModel), std::logic_error)
            << label;
    for (const char* icon : {"ProviderGraphicsStepRewardCoinIcon", "ProviderGraphicsStepRewardProgressIcon"})
        EXPECT_THROW(Named<IProviderGraphicsResource>(icon).GetValue(*empty), std::logic_error) << icon;
    EXPECT_THROW(Named<IProviderGraphicsColorByContext>("ProviderColorStepRewardProgress").GetColor(*empty),
                 std::logic_error);
    EXPECT_THROW(
        Named<IProviderListItemSourceByContext>("ProviderStepRewardItemListItemSource").GetItemSource(*empty),
        std::logic_error);

    // Without a step the row is empty, and says nothing.
    ViewModelList items;
    Named<IProviderViewModelsList>("ProviderViewModelsStepRewards").GetList(*empty, viewModel, items, {});
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace jigsaw
