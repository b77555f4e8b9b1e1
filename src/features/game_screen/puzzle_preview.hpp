// The preview: a checkbox on the game screen shows the whole picture over the board. Meanwhile no piece can
// be touched, and a release anywhere but on the checkbox hides it again.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct MarkerViewPuzzlePreview {};
struct MarkerCheckboxPreview {};

struct RequestPreviewSetActive {
    bool Value = false;
};

/// Seen in the frame after the player's toggle.
struct EventPuzzlePreviewUserToggle {
    bool State = false;
};

/// Needs the game screen's "image_preview" and "checkbox_preview".
struct InstallerGamePuzzlePreview : FeatureInstaller<InstallerGamePuzzlePreview> {
    void InstallBindings(Container& container);
};

/// Reports each toggle by the player.
struct InstallerGamePuzzlePreviewAnalytics : FeatureInstaller<InstallerGamePuzzlePreviewAnalytics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
