// Level cards: the widget through which a player sees and picks a puzzle, in the feed, the tag screen, the
// daily month and my puzzles. A card's data lives in its context; the builders and providers here are
// shared by every card and keep nothing of one.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "features/start/provider_graphics_level_grid.hpp"
#include "levels/model_level.hpp"
#include "levels/state_level_progress.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

/// One step of a card's context, run in binding order for every card.
class IBuilderContextModelLevel {
public:
    virtual ~IBuilderContextModelLevel() = default;
    virtual void BuildContext(IContextViewModel& context, const ModelLevel& modelLevel,
                              const IConfigViewModelWidget& config) = 0;
};

class IBuilderViewModelLevel {
public:
    virtual ~IBuilderViewModelLevel() = default;

    /// The context of a card: the configuration's properties, then every `IBuilderContextModelLevel`.
    virtual ContextPtr CreateContext(const ModelLevel& modelLevel, const IConfigViewModelWidget& config) = 0;
    /// The card's view models over a context made by `CreateContext`.
    virtual ViewModelPtr Build(const ConfigViewModelPtr& config, const ContextPtr& context,
                               IViewModelWidget* parent) = 0;
    /// What lists and screens call for each card. The caller owns the result, as with any build.
    virtual ViewModelPtr CreateViewModel(const ModelLevel& modelLevel, const ConfigViewModelPtr& config,
                                         IViewModelWidget* parent) = 0;
};

/// The badges that a card may show. A card configuration declares each one that it can show by naming it
/// among its `contextProperties`.
struct KeyBadgeLevelState {
    static constexpr char Progress[] = "badge_level_state_progress";
    static constexpr char Completed[] = "badge_level_state_completed";
    static constexpr char Locked[] = "badge_level_state_locked";
};

/// The badge chosen when the card was built, and the saved run behind it. Every card has one.
class ComponentContextBadgeState : public IComponentContextViewModel {
public:
    ComponentContextBadgeState() = default;
    ComponentContextBadgeState(ModelLevel modelLevel, StateLevelProgress stateLevel,
                               std::optional<std::string> keyBadge)
        : _modelLevel(std::move(modelLevel)),
          _stateLevel(std::move(stateLevel)),
          _keyBadge(std::move(keyBadge)) {}

    /// Empty when the badge has no run, or there is no badge.
    const StateLevelProgress& GetStateProgress() const { return _stateLevel; }
    const std::optional<std::string>& GetKeyBadge() const { return _keyBadge; }

private:
    ModelLevel _modelLevel;
    StateLevelProgress _stateLevel;
    std::optional<std::string> _keyBadge;
};

/// What the level cards are made of.
struct ConfigViewModelLevel {
    ConfigLevelImageGrid configLevelImageGrid;
    /// The cards of the pages of my puzzles.
    Resource configViewModelLevelCompleted;
    Resource configViewModelLevelInProgress;
    /// Of levels that the player owns and has not begun.
    Resource configViewModelLevelPurchasedNoState;
    Resource configViewModelConfirmationRemovePuzzles;

    static void Describe(Fields<ConfigViewModelLevel>& fields);
};

/// The lists of my puzzles, the card core with the removal mode's commands and labels, and the badges, into
/// the project's container.
struct InstallerViewModelLevel : FeatureInstaller<InstallerViewModelLevel, const ConfigViewModelLevel&> {
    explicit InstallerViewModelLevel(const ConfigViewModelLevel& config) : config(config) {}

    void InstallBindings(Container& container);

    ConfigViewModelLevel config;
};

/// The list of the home feed, `ProviderViewModelsLevelsFeedHome`, with the card configuration of the feed.
struct InstallerProviderLevelsFeed : FeatureInstaller<InstallerProviderLevelsFeed, const Resource&> {
    explicit InstallerProviderLevelsFeed(const Resource& configViewModel)
        : configViewModel(configViewModel) {}

    void InstallBindings(Container& container);

    Resource configViewModel;
};

}  // namespace jigsaw::inline features
