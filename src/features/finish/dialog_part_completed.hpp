// The dialog that a step of the assembly shows before an interstitial: it lets the ad play, or offers to buy
// the removal of ads instead.
#pragma once

#include <string>

#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct ConfigShowDialogPartCompleted {
    /// The tags of its two buttons.
    std::string keyActionClose = "button_close";
    std::string keyActionDisableAds = "button_disable_ads";

    const std::string& KeyActionClose() const { return keyActionClose; }
    const std::string& KeyActionDisableAds() const { return keyActionDisableAds; }

    static void Describe(Fields<ConfigShowDialogPartCompleted>& fields);
};

class ICommandShowDialogPartCompleted {
public:
    virtual ~ICommandShowDialogPartCompleted() = default;

    /// While the interstitial that follows it is ready.
    virtual bool IsReady() const = 0;
    /// Ends once the dialog has closed and the ad, if one follows, has ended. A purchase that fails brings
    /// the dialog back; one that succeeds ends it without an ad.
    virtual Task<> Show(ConfigShowDialogPartCompleted config, ContextPtr context) = 0;
};

/// Into the project's container.
struct InstallerDialogPartCompleted : FeatureInstaller<InstallerDialogPartCompleted> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
