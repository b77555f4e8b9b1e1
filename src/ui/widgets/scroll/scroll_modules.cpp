/*
 * Small modules that connect a scroll widget, or an item inside one, to the rest of its window.
 * Some act on the scroll view itself: they show or hide another component after a fill, set the
 * spacing for the running device, or simulate a drag when the window begins to show. The others
 * sit on an item and turn a checkbox change or a list change into one of the two callbacks of
 * ModuleComponentScrollItemLayoutRebuild, through which the view learns that the item needs
 * measuring or binding again. Their targets come from described fields, not from code.
 */
#include "ui/widgets/scroll/scroll_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/widgets/scroll/component_scroll.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {

void ModuleComponentScroll::Describe(Fields<ModuleComponentScroll>& fields) {
    fields("componentScroll", &ModuleComponentScroll::componentScroll);
}

void ModuleComponentScroll::ValidateEditor() {
    WindowComponentModule::ValidateEditor();
    // Taken anew at each validation, so a value set by hand does not last.
    componentScroll = windowComponent.As<ComponentScroll>();
}

namespace {

/// Shows an empty state, which should be `hiddenByDefault`.
class ModuleComponentScrollShowViewOnNoItems final : public ModuleComponentScroll {
public:
    static void Describe(Fields<ModuleComponentScrollShowViewOnNoItems>& fields) {
        using Module = ModuleComponentScrollShowViewOnNoItems;
        fields.Base<ModuleComponentScroll>();
        fields("windowComponentToShow", &Module::_windowComponentToShow).Required();
        fields("valueOnHasItems", &Module::_valueOnHasItems);
    }

    void OnSetItems() override {
        const bool hasItems = !componentScroll->Items().empty();
        // With the default false, an empty list gives false == false and shows the component,
        // while a filled one hides it. Setting valueOnHasItems to true turns this round, for
        // something that belongs beside a filled list.
        _windowComponentToShow->ShowHide(hasItems == _valueOnHasItems).Forget();
    }

private:
    Handle<WindowComponent> _windowComponentToShow;
    bool _valueOnHasItems = false;
};

// OnShowBegin unpacks this type by position into target and spacing, so the order of the fields
// matters and a further field would break that loop.
struct ConfigContentSpacingByDeviceType {
    static void Describe(Fields<ConfigContentSpacingByDeviceType>& fields) {
        fields("target", &ConfigContentSpacingByDeviceType::target).Required();
        fields("contentSpacing", &ConfigContentSpacingByDeviceType::contentSpacing);
    }

    WindowSystemTargets target;
    float contentSpacing = 0;
};

/// On any component of a window: spaces the items of its scroll widget as the running device asks.
class ModuleComponentScrollContentSpaceByDeviceType final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleComponentScrollContentSpaceByDeviceType>& fields) {
        using Module = ModuleComponentScrollContentSpaceByDeviceType;
        fields("componentScroll", &Module::_componentScroll).Required();
        fields("configContentSpacingByDeviceTypes", &Module::_configs);
    }

    void OnShowBegin() override {
        for (const auto& [target, spacing] : _configs) {
            // The first entry that fits the device wins, so narrower targets belong before wider
            // ones. When none fits, the spacing stays as it was.
            if (target.IsValid(WindowSystem::GetTargetData()))
                return _componentScroll->GetViewScroll().SetContentSpacing(spacing);
        }
    }

private:
    Handle<ComponentScroll> _componentScroll;
    std::vector<ConfigContentSpacingByDeviceType> _configs;
};

class ModuleComponentScrollDragOnShowBegin final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleComponentScrollDragOnShowBegin>& fields) {
        fields("componentScroll", &ModuleComponentScrollDragOnShowBegin::_componentScroll).Required();
    }

    // ViewScrollOnAdapter ignores this call until its adapter has been initialised.
    void OnShowBegin() override { _componentScroll->GetViewScroll().SimulateDrag(); }

private:
    Handle<ComponentScroll> _componentScroll;
};

class ModuleComponentScrollItemLayoutRebuildFromCheckbox final
    : public ModuleComponentScrollItemLayoutRebuild {
public:
    using Module = ModuleComponentScrollItemLayoutRebuildFromCheckbox;

    static void Describe(Fields<Module>& fields) {
        fields("checkboxComponent", &Module::_checkboxComponent).Required();
    }

    // The callback is identified by this object and method, and OnDeInit removes the same pair.
    // Without that, a view initialised again would be registered twice.
    void OnInit() override { _checkboxComponent->AddCallback(Callback<bool>{this, &Module::OnChecked}); }
    void OnDeInit() override {
        ModuleComponentScrollItemLayoutRebuild::OnDeInit();
        _checkboxComponent->RemoveCallback(Callback<bool>{this, &Module::OnChecked});
    }

private:
    // The new value does not matter: ticking and unticking both have the visible items given their
    // view models again, not just measured.
    void OnChecked(bool) { InvokeShouldRebuildVisibleItems(); }

    Handle<CheckboxComponent> _checkboxComponent;
};

class ModuleComponentScrollItemLayoutRebuildFromList final : public ModuleComponentScrollItemLayoutRebuild {
public:
    using Module = ModuleComponentScrollItemLayoutRebuildFromList;

    static void Describe(Fields<Module>& fields) {
        fields("componentList", &Module::_componentList).Required();
    }

    void OnInit() override { _componentList->OnItemsSet += {this, &Module::OnItemsSet}; }
    void OnDeInit() override {
        ModuleComponentScrollItemLayoutRebuild::OnDeInit();
        _componentList->OnItemsSet -= {this, &Module::OnItemsSet};
    }

private:
    void OnItemsSet(EventComponentListItemsSet event) {
        // A refill that leaves the number of items unchanged is passed over. Otherwise measuring
        // again is enough, since the item keeps its view model and only its size may differ.
        if (event.CountItemsChanged) InvokeShouldRebuildLayout();
    }

    Handle<ComponentList> _componentList;
};

JIGSAW_TYPE(ModuleComponentScrollShowViewOnNoItems);
JIGSAW_TYPE(ModuleComponentScrollContentSpaceByDeviceType);
JIGSAW_TYPE(ModuleComponentScrollDragOnShowBegin);
JIGSAW_TYPE(ModuleComponentScrollItemLayoutRebuild);
JIGSAW_TYPE(ModuleComponentScrollItemLayoutRebuildFromCheckbox);
JIGSAW_TYPE(ModuleComponentScrollItemLayoutRebuildFromList);

}  // namespace
}  // namespace jigsaw::inline ui
