// The splitters of the start screen's menu of cuttings, which give way beside the chosen cutting.
#pragma once

#include <vector>

#include "ui/components/list_component.hpp"

namespace jigsaw::inline engine {
class CanvasGroup;
}

namespace jigsaw::inline ui {
class CheckboxComponent;
}

namespace jigsaw::inline features {

/// Fades its widget in and out as a whole.
class ModuleCanvasGroup final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleCanvasGroup>& fields);

    Handle<CanvasGroup> canvasGroup;

    void SetAlpha(float alpha) const;
};

/// On the menu's list: hides the splitters on both sides of the item (a `ComponentItemOptions`) whose
/// checkbox is checked, and shows all others. A splitter is a list item that carries a `ModuleCanvasGroup`.
class ModuleMenuOptionsShowHideSplitters final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleMenuOptionsShowHideSplitters>& fields);

    void OnComponentAdded(WindowComponent& item) override;
    void OnComponentRemoved(WindowComponent& item) override;
    void OnComponentsChanged() override { UpdateSplitters(); }
    void OnDeInit() override;

private:
    void OnCheckedChanged(bool) { UpdateSplitters(); }
    void UpdateSplitters() const;

    std::vector<Handle<CheckboxComponent>> _checkboxes;
};

}  // namespace jigsaw::inline features
