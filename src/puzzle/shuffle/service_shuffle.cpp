#include "puzzle/shuffle/service_shuffle.hpp"

#include "app/support/random_selection.hpp"
#include "engine/reflect/fields.hpp"
#include "puzzle/shuffle/tray_orders.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "services/device/provider_count_levels_completed.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ServiceShufflePuzzles final : public IServiceShufflePuzzles {
public:
    ServiceShufflePuzzles(IProviderValue<ConfigContainerShuffle>& config,
                          IProviderCountLevelsCompleted& levelsCompleted)
        : _config(config), _levelsCompleted(levelsCompleted) {}

    void ShuffleItems(std::vector<EcsEntity>& items) const override {
        if (!TryConfiguredLogic(items)) Shuffle(items);
    }

private:
    bool TryConfiguredLogic(std::vector<EcsEntity>& items) const {
        const ConfigContainerShuffle config = _config.Value();
        const int limit = config.disableIfPuzzlesComplete;
        if (limit != -1 && _levelsCompleted.GetCountLevelsCompletedOverall() >= limit) return false;

        if (config.puzzleSortLogic == KeySortLogic::KeyGroupSort) {
            return ShuffleByGroup(items, config.configSortByGroup);
        }
        return config.puzzleSortLogic == KeySortLogic::KeyNotMatchSort && ShufflePuzzleNotMatch(items);
    }

    IProviderValue<ConfigContainerShuffle>& _config;
    IProviderCountLevelsCompleted& _levelsCompleted;
};

}  // namespace

void ConfigSortByGroup::Describe(Fields<ConfigSortByGroup>& fields) {
    fields("size", &ConfigSortByGroup::size).Within(1, remote_bounds::MostPieces);
    fields("puzzle_in_group_percent", &ConfigSortByGroup::puzzleInGroupPercent)
        .Within(0, remote_bounds::MostPercent);
    fields("puzzle_in_group_count", &ConfigSortByGroup::puzzlesInGroup).Within(0, remote_bounds::MostPieces);
}

void ConfigContainerShuffle::Describe(Fields<ConfigContainerShuffle>& fields) {
    fields("puzzle_sort_logic", &ConfigContainerShuffle::puzzleSortLogic);
    fields("disable_if_puzzles_complete", &ConfigContainerShuffle::disableIfPuzzlesComplete)
        .Within(-1, remote_bounds::MostCount);
    fields("sort_by_group_settings", &ConfigContainerShuffle::configSortByGroup);
}

using RemoteConfigContainerShuffle = RemoteConfigValueSerializableJson<ConfigContainerShuffle>;
JIGSAW_TYPE(RemoteConfigContainerShuffle);

void InstallerServiceShuffle::Install(Container& container) {
    BindRemoteValue<RemoteConfigContainerShuffle>(container, KeyRemoteConfig::VqContainerSettings);
    container.Bind<ServiceShufflePuzzles>().As<IServiceShufflePuzzles>();
}

}  // namespace jigsaw::inline puzzle
