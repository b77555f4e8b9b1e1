// Tells the player that pictures no longer arrive: a failed load that no success follows for a while brings
// up a snackbar, unless the player is on a screen or page where that would only be in the way.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

/// The connection alert, for whoever finds that the network is gone.
class ICommandShowAlertLowLoading {
public:
    virtual ~ICommandShowAlertLowLoading() = default;
    /// Ends when its snackbar has gone, or at once when one was up already.
    virtual Task<> Invoke() = 0;
};

/// The commands behind the alert, the remote value "vq_dialog_connection_lost", and the black list
/// `config/alert_low_loading`. Into the project's container.
struct InstallerViewLowLoading {
    static void Install(Container& container);
};

/// The step that begins to watch the loads.
struct InstallerInitializableAlertLowLoading {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
