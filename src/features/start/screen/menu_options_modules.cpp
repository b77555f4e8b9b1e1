/*
 * Hides the splitters next to a checked option by setting their alpha to 0, and brings the others
 * back to 1. The list's module listens to the checkboxes of the items it is told about, and works
 * out the whole list afresh whenever a checkbox or the list's content changes. It keeps no record
 * of what is hidden, just the checkboxes it has to stop listening to.
 */
#include "features/start/screen/menu_options_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

CheckboxComponent* CheckboxOf(WindowComponent& item) {
    return ExtensionsWindowObject::FindComponent<CheckboxComponent>(item);
}

// Does nothing for an item without the module, so callers may pass any neighbour without checking
// that it is a splitter.
void SetAlpha(const WindowComponent& item, float alpha) {
    if (const auto* module = item.GetModule<ModuleCanvasGroup>()) module->SetAlpha(alpha);
}

}  // namespace

JIGSAW_TYPE(ModuleCanvasGroup);
JIGSAW_TYPE(ModuleMenuOptionsShowHideSplitters);

void ModuleCanvasGroup::Describe(Fields<ModuleCanvasGroup>& fields) {
    fields("canvasGroup", &ModuleCanvasGroup::canvasGroup);
}

void ModuleCanvasGroup::SetAlpha(float alpha) const {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void ModuleMenuOptionsShowHideSplitters::Describe(Fields<ModuleMenuOptionsShowHideSplitters>&) {}

void ModuleMenuOptionsShowHideSplitters::OnComponentAdded(WindowComponent& item) {
    CheckboxComponent* checkbox = CheckboxOf(item);
    if (!checkbox) return;
    _checkboxes.emplace_back(checkbox);
    // Adding and both ways of removing build the callback anew, so all three have to name the same
    // object and method.
    checkbox->AddCallbackSilent(Callback<bool>{this, &ModuleMenuOptionsShowHideSplitters::OnCheckedChanged});
}

void ModuleMenuOptionsShowHideSplitters::OnComponentRemoved(WindowComponent& item) {
    CheckboxComponent* checkbox = CheckboxOf(item);
    if (!checkbox) return;
    std::erase(_checkboxes, checkbox);
    checkbox->RemoveCallbackSilent(
        Callback<bool>{this, &ModuleMenuOptionsShowHideSplitters::OnCheckedChanged});
}

void ModuleMenuOptionsShowHideSplitters::OnDeInit() {
    // The exchange leaves the member empty before the loop starts. A checkbox may be gone by now,
    // hence the test of its handle.
    for (const Handle<CheckboxComponent>& checkbox : std::exchange(_checkboxes, {})) {
        if (checkbox)
            checkbox->RemoveCallbackSilent(
                Callback<bool>{this, &ModuleMenuOptionsShowHideSplitters::OnCheckedChanged});
    }
}

void ModuleMenuOptionsShowHideSplitters::UpdateSplitters() const {
    const Handle<ListBaseComponent> list = listComponent;
    if (!list) return;
    const auto& items = list->items;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index]) continue;
        SetAlpha(*items[index], 1);
        const auto* item = dynamic_cast<const ComponentItemOptions*>(items[index].Get());
        if (!item || !item->componentCheckbox || !item->componentCheckbox->isChecked) continue;
        if (index > 0 && items[index - 1]) SetAlpha(*items[index - 1], 0);
        if (index + 1 < items.size() && items[index + 1]) SetAlpha(*items[index + 1], 0);
        // Skips the splitter just hidden, which the next round would set back to 1. In option,
        // splitter, option, splitter, option with the middle option checked, index 2 hides 1 and
        // 3, and the loop goes on at 4.
        ++index;
    }
}

}  // namespace jigsaw::inline features
