// What analytics calls the screen or page on which something happened, where its widget id will not do.
#pragma once

#include <string>

#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

struct ComponentContextPlacementEventKey : IComponentContextViewModel {
    std::string KeyEventPlacement;
};

/// Sets the key of a window that has an `InstallerSystemsPlacementEventKey`, or removes it if it is this one.
struct RequestSetPlacementKey {
    std::string KeyEventPlacement;
    bool Enabled = false;
};

}  // namespace jigsaw::inline features
