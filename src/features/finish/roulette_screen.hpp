// The wheel that the final screen may offer as its further reward: its screen, its sectors and their look.
#pragma once

#include <map>
#include <optional>

#include "engine/core/color.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "levels/model_level.hpp"
#include "levels/state_level_progress.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class ICommandShowScreenRoulette {
public:
    virtual ~ICommandShowScreenRoulette() = default;

    /// Ends as soon as the wheel's window has begun to hide, with the wheel's reward as it stood then: what
    /// it paid once `Claimed` is set.
    virtual Task<ComponentContextLevelRewardAdditional> Invoke(ModelLevel modelLevel,
                                                               StateLevelProgress stateLevel) = 0;
};

/// The context of one sector of the wheel.
struct ComponentContextRouletteSector : IComponentContextViewModel {
    ConfigRewardRouletteSector Config;
};

/// How one sector looks.
struct ConfigUiRouletteSector {
    Resource resourceIcon;
    Color colorLabel = Color::White;
    /// Of the sector and its icon.
    Color colorSector = Color::White;
    bool activeLight = false;

    static void Describe(Fields<ConfigUiRouletteSector>& fields);
};

/// The looks of the sectors, by their ids.
struct ContainerConfigUiRouletteSector {
    std::map<int, ConfigUiRouletteSector> _map;

    /// None for an id without an entry.
    std::optional<ConfigUiRouletteSector> GetConfigById(int id) const;

    static void Describe(Fields<ContainerConfigUiRouletteSector>& fields);
};

/// Into the project's container, beside the final screen that opens the wheel.
struct InstallerScreenRoulette : FeatureInstaller<InstallerScreenRoulette> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
