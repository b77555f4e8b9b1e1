// The button that leads home from a window that has an entity world. Its template carries
//
//     InstallerEcsNavigateBackScreenMain: {configIdButtonBack: 2}     # the slot of the button
//
// before its `InstallerWindowWorld`, and the button is a `ComponentButtonBackToScreenMain`.
#pragma once

#include <string_view>

#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

/// In a window's context, it shows the button.
struct ComponentContextButtonBackToMain : IComponentContextViewModel {};

struct MarkerButtonBackToScreenMain {};
struct RequestNavigateBackToMain {};

struct KeyEventScreenNavigateBackMain {
    static constexpr std::string_view EventScreenNavigateBackMain = "EventScreenNavigateBackMain";
};

/// On the bus of the window that is left.
struct EventScreenNavigateBackMain {
    static constexpr std::string_view Key = KeyEventScreenNavigateBackMain::EventScreenNavigateBackMain;
};

}  // namespace jigsaw::inline features
