#include "ui/widgets/scroll/scroll_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/widgets/scroll/component_scroll.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {
namespace {

/// Shows an empty state, which should be `hiddenByDefault`.
class ModuleComponentScrollShowViewOnNoItems final : public ModuleComponentScroll {
public:
    static void Describe(Fields<ModuleComponentScrollShowViewOnNoItems>& fields) {
        using Module = ModuleComponentScrollShowViewOnNoItems;
        fields("windowComponentToShow", &Module::_windowComponentToShow).Required();
        fields("valueOnHasItems", &Module::_valueOnHasItems);
    }

    void OnSetItems() override {
        const bool hasItems = !Target()->Items().empty();
        _windowComponentToShow->ShowHide(hasItems == _valueOnHasItems).Forget();
    }

private:
    Handle<WindowComponent> _windowComponentToShow;
    bool _valueOnHasItems = false;
};

struct ConfigContentSpacingByDeviceType {
    static void Describe(Fields<ConfigContentSpacingByDeviceType>& fields) {
        fields("target", &ConfigContentSpacingByDeviceType::target).Required();
        fields("contentSpacing", &ConfigContentSpacingByDeviceType::contentSpacing);
    }

    WindowSystemTargets target;
    float contentSpacing = 0;
};

class ModuleComponentScrollContentSpaceByDeviceType final : public ModuleComponentScroll {
public:
    static void Describe(Fields<ModuleComponentScrollContentSpaceByDeviceType>& fields) {
        fields("configContentSpacingByDeviceTypes", &ModuleComponentScrollContentSpaceByDeviceType::_configs);
    }

    void OnShowBegin() override {
        for (const auto& [target, spacing] : _configs) {
            if (target.IsValid(WindowSystem::GetTargetData()))
                return Target()->GetViewScroll().SetContentSpacing(spacing);
        }
    }

private:
    std::vector<ConfigContentSpacingByDeviceType> _configs;
};

class ModuleComponentScrollDragOnShowBegin final : public ModuleComponentScroll {
public:
    void OnShowBegin() override { Target()->GetViewScroll().SimulateDrag(); }
};

class ModuleComponentScrollItemLayoutRebuildFromCheckbox final
    : public ModuleComponentScrollItemLayoutRebuild {
public:
    using Module = ModuleComponentScrollItemLayoutRebuildFromCheckbox;

    static void Describe(Fields<Module>& fields) {
        fields("checkboxComponent", &Module::_checkboxComponent).Required();
    }

    void OnInit() override { _checkboxComponent->AddCallback(Callback<bool>{this, &Module::OnChecked}); }
    void OnDeInit() override {
        ModuleComponentScrollItemLayoutRebuild::OnDeInit();
        _checkboxComponent->RemoveCallback(Callback<bool>{this, &Module::OnChecked});
    }

private:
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
