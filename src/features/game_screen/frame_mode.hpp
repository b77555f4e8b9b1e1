// Frame mode: while it is on, the tray lists only border pieces and the board hides the loose inner ones,
// so that the player can build the border first. Once the border is fixed it ends for good.
#pragma once

#include <vector>

#include "engine/di/installer.hpp"
#include "events/conditions/filter.hpp"
#include "puzzle/board/tray/tray_data.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The one entity that says whether frame mode is on.
struct MarkerPuzzleFrame {
    bool active = false;
};

struct MarkerCheckboxFrame {};

/// Shows or hides the frame checkbox, and always ends frame mode. `Initial`: the start of the puzzle, or
/// the rebuilding of saved groups, rather than the player.
struct RequestFrameSetUiActive {
    bool Value = false;
    bool Initial = false;
};

struct RequestFrameSetModeEnabled {
    bool Value = false;
    bool Initial = false;
};

/// Applies the mode to the pieces on the board again.
struct RequestFrameUpdatePuzzlesAssembly {
    bool Initial = false;
};

/// Seen in the frame after the player's toggle.
struct EventPuzzleFrameUserToggle {
    bool State = false;
};

/// Lets through, in their order, the tray items that hold a border piece.
class FilterPuzzleBorder final : public FilterItemPuzzleScroll {
public:
    using Item = std::shared_ptr<ViewModelItemPuzzleScroll>;
    Candidates<Item> Apply(Candidates<Item> candidates) const override;
};

/// Needs the game screen's "checkbox_frame" to be reachable by the player.
struct InstallerGamePuzzleFrame : FeatureInstaller<InstallerGamePuzzleFrame> {
    void InstallBindings(Container& container);
};

/// Reports each toggle by the player.
struct InstallerGamePuzzleFrameAnalytics : FeatureInstaller<InstallerGamePuzzleFrameAnalytics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
