/*
 * Carries ad availability from the event bus to widgets. The builder attaches a pooled component
 * to a view model; the component forwards each bus event through `OnUpdated`, and the modules on
 * the widget respond by asking it about their own format and placement. When the component or its
 * provider is absent, the answers fall back to available, so a widget is not greyed for lack of
 * information.
 */
#include "features/ads/widgets/module_ad_availability.hpp"

#include <exception>

#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/modules/module_grayscale.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {

void ComponentViewModelAdAvailability::OnSpawn(IEventBus& eventBus, IProviderModelAdFullScreen& provider) {
    _provider = &provider;
    // The listener has to exist before the registration below, which takes its address as the
    // receiver.
    _listener.emplace();
    _subscription = eventBus.Register<EventAdAvailabilityChanged>(
        {&*_listener, [this](const EventAdAvailabilityChanged& event) { OnUpdated.Invoke(event); }});
}

void ComponentViewModelAdAvailability::Dispose() {
    // The subscription ends before its receiver is destroyed, and both are gone before the
    // component returns to the pool, because the bus callback captures `this`.
    _subscription.Dispose();
    _listener.reset();
    // Handed out again only once its view model has let go of it.
    if (const auto self = weak_from_this().lock()) PoolClass<ComponentViewModelAdAvailability>::Recycle(self);
}

ResultPlacementReady ComponentViewModelAdAvailability::IsAdAvailableAndReady(
    const std::string& adFormat, const std::string& placement) const {
    // Without a provider the placement counts as ready.
    return _provider ? _provider->IsAdAvailableAndReady(adFormat, placement) : ResultPlacementReady{true};
}

bool ComponentViewModelAdAvailability::ShouldWaitPlacementToBeReady(const std::string& adFormat,
                                                                    const std::string& placement) const {
    return !_provider || _provider->ShouldWaitPlacementToBeReady(adFormat, placement);
}

void BuilderViewModelAdAvailability::Build(IViewModelWidget& viewModel, IContextViewModel&,
                                           const IConfigViewModelWidget&) {
    const auto component = PoolClass<ComponentViewModelAdAvailability>::Spawn();
    // A pooled component has no provider or subscription of its own until this call, so it comes
    // before the view model receives the component.
    component->OnSpawn(_eventBus, _provider);
    viewModel.AddComponent(std::move(component));
}

void ModuleAdAvailability::Describe(Fields<ModuleAdAvailability>& fields) {
    fields("adFormat", &ModuleAdAvailability::adFormat).Required();
    fields("placement", &ModuleAdAvailability::placement).Required();
}

ComponentViewModelAdAvailability* ModuleAdAvailability::Availability() const {
    // Looked up on each call and returned as a raw pointer that owns nothing; null means no view
    // model or no such component on it.
    return ViewModel ? ViewModel->GetComponent<ComponentViewModelAdAvailability>().get() : nullptr;
}

void ModuleAdAvailability::DoPassViewModel(const ViewModelPtr& viewModel) {
    ViewModel = viewModel;
    ComponentViewModelAdAvailability* availability = Availability();
    if (!availability) {
        // A view model without the component puts the widget back to its neutral look, clearing
        // whatever an earlier one left.
        CleanupView();
        return;
    }
    availability->OnUpdated.Add({this, &ModuleAdAvailability::OnAvailabilityChanged});
    UpdateAdAvailableView();
}

void ModuleAdAvailability::CleanupViewModel() {
    CleanupView();
    if (ComponentViewModelAdAvailability* availability = Availability()) {
        // The same receiver and method pair as in `DoPassViewModel` identifies the callback. It is
        // removed while `ViewModel` is still held, since the component was reached through it.
        availability->OnUpdated.Remove({this, &ModuleAdAvailability::OnAvailabilityChanged});
        ViewModel.reset();
    }
}

void ModuleAdAvailability::OnAvailabilityChanged(EventAdAvailabilityChanged) {
    // Whatever placement changed, this one is asked again.
    UpdateAdAvailableView();
}

void ModuleAdAvailability::SetEnabled(bool value) {
    enabled = value;
    UpdateAdAvailableView();
}

void ModuleAdAvailability::UpdateAdAvailableView() {
    // An unavailable ad gives false with `enabled` true, and true with `enabled` false; an
    // available ad gives true either way.
    OnShowAdAvailability(GetStateAvailable() || !enabled);
}

bool ModuleAdAvailability::ShouldWaitPlacementToBeReady() const {
    const ComponentViewModelAdAvailability* availability = Availability();
    return !availability || availability->ShouldWaitPlacementToBeReady(adFormat, placement);
}

bool ModuleAdAvailability::GetStateAvailable() const {
    return IsAdAvailableAndReady();
}

bool ModuleAdAvailability::IsAdAvailableAndReady() const {
    const ComponentViewModelAdAvailability* availability = Availability();
    return !availability || availability->IsAdAvailableAndReady(adFormat, placement).Status;
}

void ModuleAdAvailabilityGrayscale::Describe(Fields<ModuleAdAvailabilityGrayscale>& fields) {
    fields.Base<ModuleAdAvailability>();
}

void ModuleAdAvailabilityGrayscale::OnShowAdAvailability(bool adAvailable) {
    if (!windowComponent) return;
    // A failing effect is reported and goes no further, so it cannot break off the availability
    // update that called this.
    try {
        SetGrayscaleEffect(*windowComponent, !adAvailable);
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
}

JIGSAW_TYPE(ModuleAdAvailabilityGrayscale);

void InstallerUiAdsAvailability::InstallBindings(Container& container) {
    container.Bind<BuilderViewModelAdAvailability>();
}

}  // namespace jigsaw::inline features
