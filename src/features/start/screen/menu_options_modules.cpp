#include "features/start/screen/menu_options_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/checkbox_component.hpp"

namespace jigsaw::inline features {
namespace {

CheckboxComponent* CheckboxOf(const WindowComponent& item) {
    return item.Object().GetComponentInChildren<CheckboxComponent>(Search::All);
}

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
    for (const Handle<CheckboxComponent>& checkbox : std::exchange(_checkboxes, {})) {
        if (checkbox)
            checkbox->RemoveCallbackSilent(
                Callback<bool>{this, &ModuleMenuOptionsShowHideSplitters::OnCheckedChanged});
    }
}

void ModuleMenuOptionsShowHideSplitters::UpdateSplitters() const {
    const Handle<ListBaseComponent> list = Target();
    if (!list) return;
    const auto& items = list->Items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index]) continue;
        SetAlpha(*items[index], 1);
        const CheckboxComponent* checkbox = CheckboxOf(*items[index]);
        if (!checkbox || !checkbox->IsChecked()) continue;
        if (index > 0 && items[index - 1]) SetAlpha(*items[index - 1], 0);
        if (index + 1 < items.size() && items[index + 1]) SetAlpha(*items[index + 1], 0);
        ++index;
    }
}

}  // namespace jigsaw::inline features
