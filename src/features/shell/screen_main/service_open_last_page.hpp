// Where the player is on the main screen, for as long as the game runs. The main window keeps it up to date
// through `InstallerControllerScreenMainLastPage`, and the tag screen through `InstallerScreenTagLastPage`.
#pragma once

#include <string>

#include "engine/core/event.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct StateLastPage {
    /// One of `KeyPagesWindowMain`, of either level.
    std::string lastPageName;
    /// The tag whose screen has been shown since that page was selected; empty for none.
    std::string category;
};

class IServiceOpenLastPage {
public:
    virtual ~IServiceOpenLastPage() = default;

    /// After every `SetStateLastPage`, also one that changes nothing.
    Event<> OnChanged;

    virtual StateLastPage GetStateLastPage() const = 0;
    virtual void SetStateLastPage(StateLastPage stateLastPage) = 0;
};

struct InstallerServiceSaveLastPage : FeatureInstaller<InstallerServiceSaveLastPage, StateLastPage> {
    void InstallBindings(Container& container, StateLastPage stateLast);
};

}  // namespace jigsaw::inline features
