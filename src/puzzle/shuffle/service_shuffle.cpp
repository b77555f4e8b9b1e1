/*
 * Puts a fresh tray in order by the logic that the remote configuration names.
 * ServiceShufflePuzzles asks its handlers in turn; each passes its own key to the condition, which
 * compares it with the configured one and checks the player's progress. The handler that applies
 * reorders the pieces in place, and when none does, or it fails, a plain random shuffle takes
 * over. The configuration is read anew for each decision, so a changed remote value counts from
 * the next shuffle on.
 */
#include "puzzle/shuffle/service_shuffle.hpp"

#include <algorithm>

#include "app/support/random_selection.hpp"
#include "engine/reflect/fields.hpp"
#include "events/conditions/condition.hpp"
#include "puzzle/shuffle/tray_orders.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "services/device/provider_count_levels_completed.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// Whether the logic of this key is the configured one, and still applies to this player.
class ConditionPuzzleShuffle final : public Condition<std::string> {
public:
    ConditionPuzzleShuffle(IProviderValue<ConfigContainerShuffle>& config,
                           IProviderCountLevelsCompleted& levelsCompleted)
        : _config(config), _levelsCompleted(levelsCompleted) {}

    bool IsSatisfiedBy(const std::string& key) const override {
        const ConfigContainerShuffle config = _config.Value();
        // The two handlers below have different keys, so at most one of them applies and their
        // order does not matter.
        if (config.puzzleSortLogic != key) return false;
        const int limit = config.disableIfPuzzlesComplete;
        // At a limit of 10 the logic still applies with 9 levels completed and no longer with 10.
        // The default of 0 turns it off, since no count lies below it.
        return limit == -1 || _levelsCompleted.GetCountLevelsCompletedOverall() < limit;
    }

private:
    IProviderValue<ConfigContainerShuffle>& _config;
    IProviderCountLevelsCompleted& _levelsCompleted;
};

class HandlerPuzzleShuffleByGroup final : public IHandlerPuzzleShuffle {
public:
    HandlerPuzzleShuffleByGroup(ICondition<std::string>& condition,
                                IProviderValue<ConfigContainerShuffle>& config, IServicePuzzleGroup& groups)
        : _condition(condition), _config(config), _groups(groups) {}

    std::string_view Key() const override { return KeySortLogic::KeyGroupSort; }
    bool CanHandle() const override { return _condition.IsSatisfiedBy(std::string(Key())); }
    bool Shuffle(std::vector<EcsEntity>& items) override {
        // The entries go in as a span that ShuffleByGroup uses only until it returns, so a
        // temporary configuration lives long enough.
        return ShuffleByGroup(items, _config.Value().configSortByGroup, _groups);
    }

private:
    ICondition<std::string>& _condition;
    IProviderValue<ConfigContainerShuffle>& _config;
    IServicePuzzleGroup& _groups;
};

class HandlerPuzzleShufflePuzzleNotMatch final : public IHandlerPuzzleShuffle {
public:
    explicit HandlerPuzzleShufflePuzzleNotMatch(ICondition<std::string>& condition) : _condition(condition) {}

    std::string_view Key() const override { return KeySortLogic::KeyNotMatchSort; }
    bool CanHandle() const override { return _condition.IsSatisfiedBy(std::string(Key())); }
    bool Shuffle(std::vector<EcsEntity>& items) override { return ShufflePuzzleNotMatch(items); }

private:
    ICondition<std::string>& _condition;
};

class ServiceShufflePuzzles final : public IServiceShufflePuzzles {
public:
    explicit ServiceShufflePuzzles(std::vector<IHandlerPuzzleShuffle*> handlers)
        : _handlers(std::move(handlers)) {}

    void ShuffleItems(std::vector<EcsEntity>& items) const override {
        // Only the first handler that applies is tried; one that fails may have moved pieces already.
        const auto handler = std::ranges::find_if(_handlers, [](auto* each) { return each->CanHandle(); });
        // The test for the end comes first, so that a missing handler is not called. A handler
        // that fails must still leave all pieces in the list, as the random shuffle only reorders
        // what is there.
        if (handler == _handlers.end() || !(*handler)->Shuffle(items)) ListExtensions::Shuffle(items);
    }

private:
    std::vector<IHandlerPuzzleShuffle*> _handlers;
};

}  // namespace

void ConfigSortByGroup::Describe(Fields<ConfigSortByGroup>& fields) {
    fields("size", &ConfigSortByGroup::size).Within(1, remote_bounds::MostPieces);
    fields("puzzle_in_group_percent", &ConfigSortByGroup::puzzleInGroupPercent)
        .Within(0, remote_bounds::MostPercent);
    // This is the number of pieces in one island, not the number of islands. The bounds let 0
    // through, and ShuffleByGroup then refuses the entry.
    fields("puzzle_in_group_count", &ConfigSortByGroup::puzzlesInGroup).Within(0, remote_bounds::MostPieces);
}

void ConfigContainerShuffle::Describe(Fields<ConfigContainerShuffle>& fields) {
    fields("puzzle_sort_logic", &ConfigContainerShuffle::puzzleSortLogic);
    // The lower bound has to admit -1, the value for no limit.
    fields("disable_if_puzzles_complete", &ConfigContainerShuffle::disableIfPuzzlesComplete)
        .Within(-1, remote_bounds::MostCount);
    fields("sort_by_group_settings", &ConfigContainerShuffle::configSortByGroup);
}

using RemoteConfigContainerShuffle = RemoteConfigValueSerializableJson<ConfigContainerShuffle>;
JIGSAW_TYPE(RemoteConfigContainerShuffle);

void InstallerServiceShuffle::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigContainerShuffle>(container,
                                                                       KeyRemoteConfig::VqContainerSettings);
    // The interface is a general one, so this binding is limited to the two handlers. A further
    // handler that takes the condition has to be named here as well.
    container.Bind<ConditionPuzzleShuffle>()
        .As<ICondition<std::string>>()
        .OnlyFor<HandlerPuzzleShuffleByGroup, HandlerPuzzleShufflePuzzleNotMatch>();
    container.Bind<HandlerPuzzleShuffleByGroup>().As<IHandlerPuzzleShuffle>();
    container.Bind<HandlerPuzzleShufflePuzzleNotMatch>().As<IHandlerPuzzleShuffle>();
    container.Bind<ServicePuzzleGroup>().As<IServicePuzzleGroup>();
    container.Bind<ServiceShufflePuzzles>().As<IServiceShufflePuzzles>();
}

}  // namespace jigsaw::inline puzzle
