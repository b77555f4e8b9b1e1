// Tells the player that pictures no longer arrive: a failed load that no success follows for a while brings
// up a snackbar, unless the player is on a screen or page where that would only be in the way.
#pragma once

#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

/// The connection alert, for whoever finds that the network is gone.
class ICommandShowAlertLowLoading {
public:
    virtual ~ICommandShowAlertLowLoading() = default;
    /// Ends when its snackbar has gone, or at once when one was up already.
    virtual Task<> Invoke() = 0;
};

/// The widget ids of screens and pages on which the alert stays away.
struct ConfigShowAlertBlackList {
    static void Describe(Fields<ConfigShowAlertBlackList>& fields);

    const std::vector<std::string>& Values() const { return values; }

    /// Puts the key picked from a list of ids at the end, as an author does.
    void Add(const ValueTextDropdown& key) { values.push_back(key.value); }

    std::vector<std::string> values;
};

/// The commands behind the alert, the remote value "vq_dialog_connection_lost", and the black list
/// `config/alert_low_loading`. Into the project's container.
struct InstallerViewLowLoading : FeatureInstaller<InstallerViewLowLoading> {
    void InstallBindings(Container& container);
};

/// The step that begins to watch the loads.
struct InstallerInitializableAlertLowLoading : FeatureInstaller<InstallerInitializableAlertLowLoading> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
