// The overlay's cancel button, which keeps out of sight until the wait has become long. Its template plugs in
// `ModuleScreenLoadButtonCancel`, and its configuration names `BuilderViewModelScreenLoadButtonCancel`.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

struct InstallerScreenLoadButtonCancel {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
