// The overlay's cancel button, which keeps out of sight until the wait has become long. Its template plugs in
// `ModuleScreenLoadButtonCancel`, and its configuration names `BuilderViewModelScreenLoadButtonCancel`.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct InstallerScreenLoadButtonCancel : FeatureInstaller<InstallerScreenLoadButtonCancel> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
