#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

/// Asks whether the progress of a puzzle may be thrown away, and reports the answer to analytics.
class ICommandShowConfirmationRestart {
public:
    virtual ~ICommandShowConfirmationRestart() = default;

    /// True when the player confirmed. Clearing is left to the caller.
    virtual Task<bool> ShowConfirmation() = 0;
};

struct InstallerCommandShowConfirmationRestart : FeatureInstaller<InstallerCommandShowConfirmationRestart> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
