#include "ui/windows/core/window_component.hpp"

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

using Module = WindowComponentModule;

WindowBase* WindowComponentModule::GetWindow() const {
    return windowComponent ? windowComponent->GetWindow() : nullptr;
}

void ComponentModules::OnInteractableChanged(bool state) const {
    ForEach([state](Module& module) { module.OnInteractableChanged(state); });
}

JIGSAW_TYPE(WindowComponent);

void WindowComponent::Describe(Fields<WindowComponent>& fields) {
    fields.Base<WindowObject>();
    fields(
        "modules", [](WindowComponent& component) { return component.componentModules.modules; },
        [](WindowComponent& component, auto modules) {
            component.componentModules.modules = std::move(modules);
        });
    fields.AfterLoad(&WindowComponent::AdoptModules);
}

void WindowComponent::AddModule(std::shared_ptr<WindowComponentModule> module) {
    componentModules.modules.push_back(std::move(module));
    AdoptModules();
}

void WindowComponent::AdoptModules() {
    if (componentModules.modules.empty()) return;
    componentModules.ForEach([this](Module& module) { module.windowComponent = this; });
    _endOfModules = GetLifetime().OnEnded([this] { componentModules.ForEach(&Module::EndLifetime); });
}

void WindowComponent::ValidateEditor() {
    componentModules.ForEach(&Module::ValidateEditor);
}

void WindowComponent::OnPoolAdd() {
    componentModules.ForEach(&Module::OnPoolAdd);
}

void WindowComponent::OnInitInternal() {
    componentModules.ForEach([](Module& module) {
        try {
            module.OnInit();
        } catch (const std::exception& error) {
            Log::Exception("At " + TypeNameOf(module));
            Log::Exception(error);
        }
    });
}

void WindowComponent::OnDeInitInternal() {
    componentModules.ForEach(&Module::OnDeInit);
}

void WindowComponent::OnShowBeginInternal() {
    componentModules.ForEach(&Module::OnShowBegin);
}

void WindowComponent::OnShowEndInternal() {
    componentModules.ForEach(&Module::OnShowEnd);
}

void WindowComponent::OnHideBeginInternal() {
    componentModules.ForEach(&Module::OnHideBegin);
}

void WindowComponent::OnHideEndInternal() {
    componentModules.ForEach(&Module::OnHideEnd);
}

}  // namespace jigsaw::inline ui
