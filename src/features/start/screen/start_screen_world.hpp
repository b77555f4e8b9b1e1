// The entities by which the widgets of the start screen meet in its window's world.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/entity/entity.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/placement_start_puzzle.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline features {

class ComponentMenuOptions;

/// On the world's core entity from the end of the window's show to the start of its hide.
struct MarkerWindowShown {};
struct EventWindowShown {};
struct EventWindowHide {};

/// The level entity, one for each world. Its level is empty until one is selected.
struct MarkerLevelSelected {
    jigsaw::ModelLevel ModelLevel;
};
/// For one frame, after a level was selected, even the same one.
struct SignalLevelChanged {};
struct RequestSelectLevel {
    jigsaw::ModelLevel ModelLevel;
};

/// The options entity: what is shown and played, and what the next level selected in this screen gets.
struct MarkerPuzzleCutting {
    ModelPuzzleCutting Cutting;
    ModelPuzzleCutting CuttingForNextSelection;
};
struct MarkerOptionsSetupPuzzle {
    OptionsSetupPuzzle Options;
    OptionsSetupPuzzle OptionsForNextSelection;
};
/// What the level allows, in the menu's order; a choice outside it becomes the default.
struct MarkerCuttingVariants {
    std::vector<ModelPuzzleCutting> CuttingVariants;
    ModelPuzzleCutting CuttingDefault;
};
struct MarkerOptionsVariants {
    std::vector<OptionsSetupPuzzle> OptionsVariants;
    OptionsSetupPuzzle OptionsDefault;
};
struct SignalCuttingVariantsChanged {};
struct SignalPuzzleCuttingChanged {};
struct SignalPuzzleOptionsChanged {};

struct RequestSetCuttingsVariants {
    std::vector<ModelPuzzleCutting> CuttingVariants;
    ModelPuzzleCutting CuttingDefault;
};
struct RequestSetOptionsVariants {
    std::vector<OptionsSetupPuzzle> OptionsVariants;
    OptionsSetupPuzzle OptionsDefault;
};
struct RequestSetPuzzleCutting {
    ModelPuzzleCutting Cutting;
    ModelPuzzleCutting CuttingForNextSelection;
};
struct RequestSetPuzzleOptions {
    OptionsSetupPuzzle Options;
    OptionsSetupPuzzle OptionsForNextSelection;
};

/// The saved run of the selected level in the shown set-up.
struct MarkerPuzzleProgress {
    StateLevelProgress stateLevelProgress;
};
struct SignalPuzzleProgressChanged {};
/// Throws the saved run away.
struct RequestProgressClear {};

/// The key of the layout shown last.
struct MarkerLayoutPlay {
    std::string KeyLayout;
};

struct KeyEventButtonPlay {
    static constexpr std::string_view EventScreenInvokedStartPuzzle = "EventScreenInvokedStartPuzzle";
};

struct KeyEventScreenStartPuzzleLayout {
    static constexpr std::string_view EventScreenStartPuzzleLayoutShowHide =
        "EventScreenStartPuzzleLayoutShowHide";
    static constexpr auto KeyLayoutStart = "KeyLayoutStart";
    static constexpr auto KeyLayoutContinue = "KeyLayoutContinue";
};

struct KeyEventPuzzleProgress {
    static constexpr std::string_view EventScreenPuzzleProgressClear = "EventScreenPuzzleProgressClear";
};

/// Events of the window's own bus.
struct EventScreenInvokedStartPuzzle {
    static constexpr std::string_view Key = KeyEventButtonPlay::EventScreenInvokedStartPuzzle;

    StateLevelProgress StateLevelProgress;
};
struct EventScreenStartPuzzleLayoutShowHide {
    static constexpr std::string_view Key =
        KeyEventScreenStartPuzzleLayout::EventScreenStartPuzzleLayoutShowHide;

    std::string KeyLayout;
    bool State = false;
};
struct EventScreenPuzzleProgressClear {
    static constexpr std::string_view Key = KeyEventPuzzleProgress::EventScreenPuzzleProgressClear;
};

/// The menu of cuttings. A world event follows each time its checks were set from the shown cutting.
struct MarkerViewMenuOptions {
    Handle<features::ComponentMenuOptions> ComponentMenuOptions;
};
struct EventMenuChangedOptions {};

/// Where the play button says that a puzzle was started. The window's template chooses one, or a screen that
/// reuses these widgets binds its own.
class IProviderPlacementStartPuzzle {
public:
    virtual ~IProviderPlacementStartPuzzle() = default;
    /// Asked with the world of the screen whose play button was pressed.
    virtual PlacementStartPuzzle GetPlacement(EcsWorld& world) = 0;
};

/// The looks of the menu of cuttings, for `WindowComponent::ApplyTheme`.
struct KeyThemeMenuOptions {
    static constexpr auto ThemeLight = "Light";
    static constexpr auto ThemeDark = "Dark";
    static constexpr auto ThemeDaily = "Daily";
};

}  // namespace jigsaw::inline features
