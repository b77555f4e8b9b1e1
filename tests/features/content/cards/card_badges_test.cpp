/*
 * Builds the context of a level's card from badges declared in YAML and checks which badge is
 * chosen, which of the level's runs it stands for, and what the caption and progress providers
 * make of that. Progress records are written first and the card is built after them, since the
 * choice is made from the records. The providers are fetched by name from the project container.
 */
#include "engine/reflect/codec.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/start/context_level.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/levels_test.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw {
namespace {

/// A card of one level, built as the lists build theirs, with the badges that its configuration declares.
class CardBadges : public LevelsTest {
protected:
    void SetUp() override { Start(); }

    // The badges are spliced into a YAML map, so they are written as pairs of key and value:
    // "badge_level_state_completed: ''" becomes {contextProperties: {badge_level_state_completed:
    // ''}}.
    ContextPtr Card(std::string_view level, const std::string& badges) {
        const auto config = YamlReader().Read<std::shared_ptr<ConfigViewModelWidgetAsset>>(
            YamlNode::Parse("{contextProperties: {" + badges + "}}", "config"));
        return game.Resolve<IBuilderViewModelLevel>().CreateContext(Level(level), *config);
    }
    // Holds no value when none of the declared badges applies to the level.
    static std::optional<std::string> Badge(const ContextPtr& card) {
        return card->GetComponent<ComponentContextBadgeState>().GetKeyBadge();
    }
    template <class T>
    static T& Named(std::string_view name) {
        T* provider = ProjectContainer().ResolveByName<T>(name);
        // A name that is not bound ends the test with that name in the message, where
        // dereferencing the null pointer would crash the whole run.
        if (!provider) throw std::logic_error(std::string(name) + " is not bound");
        return *provider;
    }
    std::string Caption(const ContextPtr& card) {
        ViewModelWidget viewModel(card, nullptr);
        return Named<IProviderLabelValueString>("ProviderLabelLevelPlayFromState").GetValue(*card, viewModel);
    }
    float ShownProgress(const ContextPtr& card) {
        return Named<IProviderLabelValueFloat>("ProviderBadgeStateLevelProgress").GetValue(*card);
    }
    std::string Text(std::string_view key) { return game.Resolve<IServiceLocalization>().GetText(key); }

    // The order of the keys counts: the first that applies is chosen, so progress goes before
    // completed, and completed before locked.
    static constexpr auto All =
        "badge_level_state_progress: '', badge_level_state_completed: '', badge_level_state_locked: ''";
};

TEST_F(CardBadges, TheFirstDeclaredBadgeThatAppliesIsChosenWithItsRun) {
    // One level with two runs of different cuttings: finished in 36 pieces, half done in 64.
    // Writing the second record leaves the first in place, which the completed badge below relies
    // on.
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .everCompleted = true});
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(64), .progress = 0.5f});

    const ContextPtr all = Card("marigold", All);
    EXPECT_EQ(Badge(all), "badge_level_state_progress");
    // The badge brings its own run along: 64 pieces, the one under way, and the progress shown is
    // that run's 0.5.
    EXPECT_EQ(all->GetComponent<ComponentContextBadgeState>().GetStateProgress().cuttingId, Cutting(64));
    EXPECT_FLOAT_EQ(ShownProgress(all), 0.5f);
    EXPECT_EQ(Caption(all), Text(KeyLocalization::PhrasesContinue));

    // Declared alone, the completed badge shows while another run is under way.
    const ContextPtr completed = Card("marigold", "badge_level_state_completed: ''");
    EXPECT_EQ(Badge(completed), "badge_level_state_completed");
    EXPECT_EQ(completed->GetComponent<ComponentContextBadgeState>().GetStateProgress().cuttingId,
              Cutting(36));
    // The caption follows the run of the chosen badge, not the level as a whole; so it offers to
    // play although the 64-piece run could be continued.
    EXPECT_EQ(Caption(completed), Text(KeyLocalization::PhrasesPlay));

    // Declared none: no badge, and the empty run.
    const ContextPtr none = Card("marigold", "");
    EXPECT_EQ(Badge(none), std::nullopt);
    EXPECT_EQ(ShownProgress(none), 0);
    EXPECT_EQ(Caption(none), Text(KeyLocalization::PhrasesPlay));
    // A card without a badge still carries its level.
    EXPECT_TRUE(none->HasComponent<ComponentContextModelLevel>());
    ViewModelWidget viewModel(none, nullptr);
    EXPECT_EQ(Named<IProviderLabelValueString>("ProviderLabelLevelId").GetValue(*none, viewModel), "");
}

TEST_F(CardBadges, AFullRunShowsJustUnderAllAndOfEqualCuttingsTheEarlierWins) {
    // Progress of 1 without the completed flag still counts as a run under way.
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 1.0f});
    const ContextPtr full = Card("marigold", All);
    EXPECT_EQ(Badge(full), "badge_level_state_progress");
    // The shown value is held to 0.99, so the card does not claim a finished puzzle. The caption
    // differs from that of the half-done run too: play, not continue.
    EXPECT_FLOAT_EQ(ShownProgress(full), 0.99f);
    EXPECT_EQ(Caption(full), Text(KeyLocalization::PhrasesPlay));

    // Both runs are completed with the same cutting, so the cutting cannot decide between them.
    // Their last times, 10 and 20 seconds, tell which one was taken: the one written first.
    Progress().SetStateProgress("marigold",
                                {.cuttingId = Cutting(36), .everCompleted = true, .timeSecLast = 10});
    Progress().SetStateProgress(
        "marigold",
        {.cuttingId = Cutting(36), .everCompleted = true, .timeSecLast = 20, .modeRotation = true});
    const ContextPtr completed = Card("marigold", "badge_level_state_completed: ''");
    EXPECT_EQ(Badge(completed), "badge_level_state_completed");
    EXPECT_FLOAT_EQ(completed->GetComponent<ComponentContextBadgeState>().GetStateProgress().timeSecLast, 10);
}

}  // namespace
}  // namespace jigsaw
