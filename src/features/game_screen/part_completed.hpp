// Interruptions at set points of a puzzle's progress: a dialog, a dialog that pays coins, or an interstitial.
// The rule for the running set-up is fixed when the puzzle's world starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/values/info_type.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/task.hpp"
#include "features/economy/puzzle_reward/reward_part_completed.hpp"
#include "features/finish/dialog_part_completed.hpp"
#include "features/finish/dialog_part_completed_reward.hpp"
#include "levels/options_setup_puzzle.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The thresholds of one set-up, in percent, in the order in which they are checked.
struct ConfigDialogStateProgress {
    int countPieces = 0;
    bool modeRotation = false;
    std::vector<int> progressToShow;
    ModelStepReward stepReward;

    int CountPieces() const { return countPieces; }
    bool ModeRotation() const { return modeRotation; }
    bool IsEmpty() const { return countPieces == 0 || progressToShow.empty(); }

    static void Describe(Fields<ConfigDialogStateProgress>& fields);
};

struct ConfigDialogPartCompleted {
    /// One of `KeyDialogPartCompleted`; any other text switches the interruptions off.
    std::string triggerType;
    std::vector<ConfigDialogStateProgress> statesToShow;

    /// The first entry for that set-up, or none.
    const ConfigDialogStateProgress* Find(const OptionsSetupPuzzle& options) const;

    static void Describe(Fields<ConfigDialogPartCompleted>& fields);
};

struct KeyDialogPartCompleted {
    static constexpr auto KeyTriggerProgress = "progress";
    /// As "progress", and each step pays its coins.
    static constexpr auto KeyTriggerRewards = "rewards";
    static constexpr auto KeyTriggerAdsOnly = "ads_only";
    /// On every change of progress.
    static constexpr auto KeyTriggerCooldown = "cooldown";
};

/// The one feature entity of the puzzle's world.
struct MarkerFeaturePartCompleted {
    ConfigDialogStateProgress Config;
    std::string KeyTrigger;
};

/// While it is on the feature entity, show requests are carried out.
struct MarkerFeaturePartCompletedEnabled {};

struct RequestEnablePartCompleted {
    bool Value = true;
};

struct RequestShowPartCompleted {
    /// From 0 to 1: the progress that fired it.
    float Progress = 0;
    std::string Trigger;
    ConfigDialogStateProgress ConfigDialogStateProgress;
    /// The threshold crossed, or -1 for the cooldown trigger.
    int StepIndex = -1;
};

/// Shows what belongs to one trigger, and completes when it has gone.
class IHandlerPartCompleted {
public:
    virtual ~IHandlerPartCompleted() = default;
    virtual bool IsAvailable() = 0;
    virtual Task<> Handle(RequestShowPartCompleted request) = 0;
};

class IProviderHandlerPartCompleted {
public:
    virtual ~IProviderHandlerPartCompleted() = default;
    /// Null when no handler is mapped to that trigger.
    virtual IHandlerPartCompleted* Get(const std::string& key) = 0;
};

struct InfoHandlerPartCompleted {
    InfoType infoType;

    static void Describe(Fields<InfoHandlerPartCompleted>& fields);
};

/// Which handler serves each trigger.
struct ConfigPartCompleted {
    OrderedMap<std::string, InfoHandlerPartCompleted> mapHandlerPartCompleted;

    static void Describe(Fields<ConfigPartCompleted>& fields);
};

/// Into the project's container: the remote rules and the step reward.
struct InstallerGamePartCompletedCore : FeatureInstaller<InstallerGamePartCompletedCore> {
    void InstallBindings(Container& container);
};

/// Into the puzzle's world, between the pause and the restart systems.
struct InstallerSystemsGamePartCompleted : FeatureInstaller<InstallerSystemsGamePartCompleted> {
    void InstallBindings(Container& container);
};

/// The game scene's handlers, and the map from triggers to them.
class InstallerGamePartCompleted final : public Installer {
public:
    static void Describe(Fields<InstallerGamePartCompleted>& fields);
    void InstallBindings(Container& container) override;

private:
    ConfigShowDialogPartCompleted _configShowDialogPartCompleted;
    ConfigShowDialogPartCompletedReward _configShowDialogPartCompletedReward;
    ConfigPartCompleted _configPartCompleted;
};

}  // namespace jigsaw::inline features
