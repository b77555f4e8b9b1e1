// How a widget whose action plays a full-screen ad shows whether that ad can play now. Its view model gets
// the availability through `customBuilders: [BuilderViewModelAdAvailability]`, and a module on the widget
// follows every change.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/di/installer.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class IProviderModelAdFullScreen;

/// Relays the changes of the polled placements to the modules of a view model's widgets. It comes from the
/// class pool and goes back to it when its view model is disposed; each module removes its own callback.
class ComponentViewModelAdAvailability final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelAdAvailability> {
public:
    void OnSpawn(IEventBus& eventBus, IProviderModelAdFullScreen& provider);

    /// A rewarded request that an interstitial can serve counts as ready.
    ResultPlacementReady IsAdAvailableAndReady(const std::string& adFormat,
                                               const std::string& placement) const;
    bool ShouldWaitPlacementToBeReady(const std::string& adFormat, const std::string& placement) const;

    void Dispose() override;

    CallbackRegistries<EventAdAvailabilityChanged> OnUpdated;

private:
    IProviderModelAdFullScreen* _provider = nullptr;
    /// The receiver of the bus: the component's own lifetime ends with each view model that it serves.
    std::optional<Owner> _listener;
    Subscription _subscription;
};

class BuilderViewModelAdAvailability final : public ISubBuilderViewModel {
public:
    BuilderViewModelAdAvailability(IEventBus& eventBus, IProviderModelAdFullScreen& provider)
        : _eventBus(eventBus), _provider(provider) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override;

private:
    IEventBus& _eventBus;
    IProviderModelAdFullScreen& _provider;
};

/// Shows its own format and placement again on every change of any polled placement.
class ModuleAdAvailability : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleAdAvailability>& fields);

    const std::string& AdFormat() const { return adFormat; }
    const std::string& Placement() const { return placement; }

    void DoPassViewModel(const ViewModelPtr& viewModel) override;
    void CleanupViewModel() override;
    void SetEnabled(bool value);
    void UpdateAdAvailableView();
    /// Whether every rule but the loaded ad allows the placement, so that waiting for its ad is worth it.
    /// Without a view model that knows, it is.
    bool ShouldWaitPlacementToBeReady() const;

    std::string adFormat;
    std::string placement;

protected:
    /// Switched off, the module shows the ad as available. Only code switches it, through `SetEnabled`: a
    /// widget's configuration names the ad, not whether it is needed.
    bool enabled = true;

    virtual void CleanupView() = 0;
    virtual void OnShowAdAvailability(bool adAvailable) = 0;
    /// By default whether the ad is available and ready.
    virtual bool GetStateAvailable() const;
    /// Available without a view model that knows.
    bool IsAdAvailableAndReady() const;
    ComponentViewModelAdAvailability* Availability() const;

    ViewModelPtr ViewModel;

private:
    void OnAvailabilityChanged(EventAdAvailabilityChanged event);
};

/// Greys the widget while its ad cannot play.
class ModuleAdAvailabilityGrayscale final : public ModuleAdAvailability {
public:
    static void Describe(Fields<ModuleAdAvailabilityGrayscale>& fields);

protected:
    void CleanupView() override { OnShowAdAvailability(true); }
    void OnShowAdAvailability(bool adAvailable) override;
};

struct InstallerUiAdsAvailability : FeatureInstaller<InstallerUiAdsAvailability> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
