/*
 * Connects a widget to its modules and its themes. Modules are adopted after loading or when
 * added, which gives them their back pointer and ties their lifetime to the component's. From then
 * on the component's hooks are passed to the modules in list order, and where themes take part,
 * they come after the modules. Theme changes walk down the tree of sub-objects.
 */
#include "ui/windows/core/window_component.hpp"

#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/windows/core/window_layout.hpp"
#include "ui/windows/core/window_queries.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

using Module = WindowComponentModule;

// Null before the module is adopted, since `windowComponent` is set by `AdoptModules`.
WindowBase* WindowComponentModule::GetWindow() const {
    return windowComponent ? windowComponent->GetWindow() : nullptr;
}

void ComponentModules::OnInteractableChanged(bool state) const {
    ForEach([state](Module& module) { module.OnInteractableChanged(state); });
}

void ComponentModules::OnInit() const {
    ForEach([](Module& module) {
        // The try block stands inside the loop, so the modules after a failing one are still
        // initialised. Two entries are logged, the module's type and then the error; something
        // thrown that is not a `std::exception` passes through.
        try {
            module.OnInit();
        } catch (const std::exception& error) {
            RirEreruv::Exception("At " + TypeNameOf(module));
            RirEreruv::Exception(error);
        }
    });
}

JIGSAW_TYPE(WindowComponent);

void WindowComponent::Describe(Fields<WindowComponent>& fields) {
    fields.Base<WindowObject>();
    fields(
        "modules", [](WindowComponent& component) { return component.componentModules.modules; },
        [](WindowComponent& component, auto modules) {
            component.componentModules.modules = std::move(modules);
        });
    fields(
        "themes", [](WindowComponent& component) { return component.componentThemes.themes; },
        [](WindowComponent& component, auto themes) {
            component.componentThemes.themes = std::move(themes);
        });
    fields(
        "keysThemes", [](WindowComponent& component) { return component.componentThemes.keysThemes; },
        [](WindowComponent& component, std::shared_ptr<const ProviderTextKeys> keys) {
            component.componentThemes.keysThemes = std::move(keys);
        });
    fields(
        "autoApplyTheme", [](WindowComponent& component) { return component.componentThemes.autoApplyTheme; },
        [](WindowComponent& component, bool value) { component.componentThemes.autoApplyTheme = value; });
    // Adoption has to wait until the fields are loaded, as the setter for `modules` only stores
    // the list.
    fields.AfterLoad(&WindowComponent::AdoptModules);
}

// Adoption runs over the whole list, so modules held earlier get `OnAdopted` again and must bear
// the repetition. `OnInit` is not called here, even if the component is already initialised.
void WindowComponent::AddModule(std::shared_ptr<WindowComponentModule> module) {
    componentModules.modules.push_back(std::move(module));
    AdoptModules();
}

void WindowComponent::SetParentLayoutElement(WindowLayoutElement& layoutElement) {
    ParentLayoutElement = &layoutElement;
}

namespace {

// A plain walk: an entry that has been destroyed is passed by and left where it is, unreported.
void ApplyThemeBelow(WindowObject& object, std::string_view keyTheme) {
    // An object that is no component has no theme to apply, but the walk still goes on to its
    // sub-objects. Parents are themed before their children.
    if (const auto* component = dynamic_cast<const WindowComponent*>(&object))
        component->componentThemes.ApplyComponentTheme(keyTheme);
    for (std::size_t i = 0; i < object.subObjects.size(); ++i) {
        if (const Handle<WindowObject> subObject = object.subObjects[i])
            ApplyThemeBelow(*subObject, keyTheme);
    }
}

}  // namespace

void WindowComponent::ApplyTheme(std::string_view keyTheme) {
    ApplyThemeBelow(*this, keyTheme);
}

void WindowComponent::SetAutoApplyThemeRecursively(bool autoApplyTheme) {
    componentThemes.SetAutoApplyThemeRecursively(autoApplyTheme);
}

// With the components, whose tree it walks.
void ComponentThemes::SetAutoApplyThemeRecursively(bool value) const {
    // The owner is set by `ValidateEditor` or `OnInitInternal`; before that there is no tree to
    // walk and the call changes nothing.
    if (!windowComponent) return;
    for (WindowComponent* component :
         ExtensionsWindowObject::FindComponents<WindowComponent>(*windowComponent)) {
        component->componentThemes.autoApplyTheme = value;
    }
}

void WindowComponent::CollectPointerHandlers(std::vector<IPointerHandler*>& handlers) {
    componentModules.ForEach<IPointerHandler>(
        [&handlers](IPointerHandler& module) { handlers.push_back(&module); });
}

void WindowComponent::AdoptModules() {
    if (componentModules.modules.empty()) return;
    componentModules.ForEach([this](Module& module) {
        // Set before `OnAdopted`, which may already use the component.
        module.windowComponent = this;
        module.OnAdopted();
    });
    // The list is read when the lifetime ends, not now, so it covers the modules held at that
    // moment. The single member holds the latest subscription when adoption is repeated.
    _endOfModules = GetLifetime().OnEnded([this] { componentModules.ForEach(&Module::EndLifetime); });
}

void WindowComponent::ValidateEditor() {
    WindowObject::ValidateEditor();
    componentModules.ValidateEditor();
    componentThemes.windowComponent = this;
}

void WindowComponent::OnPoolAdd() {
    componentModules.OnPoolAdd();
}

void WindowComponent::OnInitInternal() {
    componentModules.OnInit();
    // Covers a component whose `ValidateEditor` has not run; the themes need their owner for the
    // recursive flag.
    if (!componentThemes.windowComponent) componentThemes.windowComponent = this;
    componentThemes.OnInit(*this, WindowSystem::GetThemes());
}

void WindowComponent::OnDeInitInternal() {
    componentModules.OnDeInit();
    componentThemes.OnDeInit(WindowSystem::GetThemes());
}

// Modules must go first: `ModuleLayoutElementTheme` sets the automatic theming flag in its hook,
// and the themes should find it already set when their turn comes.
void WindowComponent::OnShowBeginInternal() {
    componentModules.OnShowBegin();
    componentThemes.OnShowBegin(WindowSystem::GetThemes());
}

void WindowComponent::OnShowEndInternal() {
    componentModules.OnShowEnd();
}

void WindowComponent::OnHideBeginInternal() {
    componentModules.OnHideBegin();
}

void WindowComponent::OnHideEndInternal() {
    componentModules.OnHideEnd();
}

}  // namespace jigsaw::inline ui
