// The remote values that say how levels are offered. The daily puzzles' value also carries what the mark on
// their menu item, their tutorial and the month reward are tuned by, and their own folders read it from here.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// "vq_puzzle_default_size": the set-up that a new player is offered.
struct ConfigOptionsSetupDefault {
    int countPiecesDefault = 0;
    bool modeRotation = false;

    static void Describe(Fields<ConfigOptionsSetupDefault>& fields);
};

/// The mark on the menu item of the daily puzzles.
struct ConfigNotificationDaily {
    bool active = false;
    int needPuzzlesComplete = 0;

    static void Describe(Fields<ConfigNotificationDaily>& fields);
};

/// The tutorial of the daily puzzles.
struct ConfigOnboardDaily {
    bool showOverlay = false;
    int needPuzzlesComplete = 0;

    static void Describe(Fields<ConfigOnboardDaily>& fields);
};

/// A step of the monthly reward track.
struct ConfigRewardMonthComplete {
    int percent = 0;
    OrderedMap<std::string, Json> contents;

    static void Describe(Fields<ConfigRewardMonthComplete>& fields);
};

/// "vq_daily_puzzles"
struct ConfigLevelsDaily {
    /// The piece counts that a daily level may be played with.
    std::vector<int> countPiecesList;
    ConfigNotificationDaily notificationSetting;
    ConfigOnboardDaily onboardDaily;
    bool rewardMonthCompleteActive = false;
    std::vector<ConfigRewardMonthComplete> configRewardMonthComplete;

    static void Describe(Fields<ConfigLevelsDaily>& fields);
};

struct InstallerLevelsConfigValues : FeatureInstaller<InstallerLevelsConfigValues> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
