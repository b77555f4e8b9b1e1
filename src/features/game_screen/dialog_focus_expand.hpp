// The dialog that greets a player who comes back to a running puzzle: go on, or leave. Either way an
// interstitial follows.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// For the project container: `ICommandShowDialogFocusExpand`, with "WindowDialogFocusExpand".
struct InstallerDialogFocusExpand : FeatureInstaller<InstallerDialogFocusExpand> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
