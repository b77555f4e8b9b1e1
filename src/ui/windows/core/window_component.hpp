#pragma once

#include <memory>
#include <vector>

#include "engine/input/pointer_events.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/themes/themes.hpp"

namespace jigsaw::inline ui {

class WindowComponent;
class WindowLayoutElement;

/// A behaviour plugged into a component, which holds it and passes its hooks on. Its lifetime ends with the
/// component's.
class WindowComponentModule : public Owner, public IHolder {
public:
    Handle<WindowComponent> windowComponent;

    WindowBase* GetWindow() const;

    /// Once `windowComponent` is set.
    virtual void OnAdopted() {}

    /// As `WindowObject::ValidateEditor`. One that sets flags of other objects records it on them.
    void ValidateEditor() override {}
    /// From a button.
    virtual void OnInteractableChanged(bool) {}
    /// From a list.
    virtual void OnLayoutChanged() {}
    virtual void OnPoolAdd() {}
    /// What it throws is logged.
    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual void OnShowBegin() {}
    virtual void OnHideBegin() {}
    virtual void OnShowEnd() {}
    virtual void OnHideEnd() {}
};

struct ComponentModules {
    /// An entry may be null.
    std::vector<std::shared_ptr<WindowComponentModule>> modules;

    /// The modules that are a `T`, which may be an interface.
    template <class T = WindowComponentModule, std::invocable<T&> Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t i = 0; i < modules.size(); ++i) {
            if (T* module = dynamic_cast<T*>(modules[i].get())) std::invoke(visit, *module);
        }
    }

    /// The first that is a `T`.
    template <class T>
    T* GetModule() const {
        for (const auto& module : modules) {
            if (auto* found = dynamic_cast<T*>(module.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetModules() const {
        std::vector<T*> found;
        ForEach<T>([&found](T& module) { found.push_back(&module); });
        return found;
    }

    // The same hook of every module, in order. Only `OnInit` goes on past a module that fails, which it logs.

    void OnInteractableChanged(bool state) const;
    void OnLayoutChanged() const { ForEach(&WindowComponentModule::OnLayoutChanged); }
    void ValidateEditor() const { ForEach(&WindowComponentModule::ValidateEditor); }
    void OnPoolAdd() const { ForEach(&WindowComponentModule::OnPoolAdd); }
    void OnInit() const;
    void OnDeInit() const { ForEach(&WindowComponentModule::OnDeInit); }
    void OnShowBegin() const { ForEach(&WindowComponentModule::OnShowBegin); }
    void OnHideBegin() const { ForEach(&WindowComponentModule::OnHideBegin); }
    void OnShowEnd() const { ForEach(&WindowComponentModule::OnShowEnd); }
    void OnHideEnd() const { ForEach(&WindowComponentModule::OnHideEnd); }
};

/// The base of every widget: a window object with modules, which hear each hook before the widget does.
class WindowComponent : public WindowObject, public IPointerHandlerHost {
public:
    static void Describe(Fields<WindowComponent>& fields);

    /// `modules` in a template.
    ComponentModules componentModules;
    /// `themes` and `autoApplyTheme` in a template.
    ComponentThemes componentThemes;
    /// The slot of a layout that it was placed in.
    Handle<WindowLayoutElement> ParentLayoutElement;
    void SetParentLayoutElement(WindowLayoutElement& layoutElement);

    template <class T>
    T* GetModule() const {
        return componentModules.GetModule<T>();
    }

    template <class T>
    std::vector<T*> GetModules() const {
        return componentModules.GetModules<T>();
    }

    /// The module hears the hooks from now on.
    void AddModule(std::shared_ptr<WindowComponentModule> module);

    /// Both reach every component below it too.
    void ApplyTheme(std::string_view keyTheme);
    void SetAutoApplyThemeRecursively(bool autoApplyTheme);

    /// A module takes the pointer events of this object by implementing their interfaces.
    void CollectPointerHandlers(std::vector<IPointerHandler*>& handlers) final;

protected:
    // An override of these calls its base.
    void ValidateEditor() override;
    void OnPoolAdd() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;
    void OnShowBeginInternal() override;
    void OnShowEndInternal() override;
    void OnHideBeginInternal() override;
    void OnHideEndInternal() override;

private:
    void AdoptModules();

    Subscription _endOfModules;
};

}  // namespace jigsaw::inline ui
