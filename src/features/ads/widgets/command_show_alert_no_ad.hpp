#pragma once

#include <string_view>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class ICommandShowAlertNoAdAvailable {
public:
    virtual ~ICommandShowAlertNoAdAvailable() = default;

    /// Shows the snackbar, and ends when it has hidden. One that is up already only stays for longer. The
    /// context plays no part; callers pass none.
    virtual Task<> ShowAlertNoAds(ContextPtr context) = 0;
};

/// With the view model of the snackbar.
class InstallerUiAlertNoAds : public FeatureInstaller<InstallerUiAlertNoAds, Resource> {
public:
    explicit InstallerUiAlertNoAds(Resource snackbar) : _snackbar(std::move(snackbar)) {}

    void InstallBindings(Container& container);

private:
    Resource _snackbar;
};

}  // namespace jigsaw::inline features
