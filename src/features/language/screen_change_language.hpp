// The screen that lists the languages. A button opens it with `CommandShowScreenChangeLanguage`.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// On the bus of the window whose button asked for the screen.
struct EventShowScreenChangeLanguage {};

struct InstallerCommandShowScreenChangeLanguage {
    static void Install(Container& container);
};

/// The providers of its rows.
struct InstallerScreenChangeLanguage {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
