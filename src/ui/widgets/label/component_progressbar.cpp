/*
 * Sets the bar's fill at a pass: without labels it stays as it was, and without a float provider
 * it becomes 0.
 */
#include "ui/widgets/label/component_progressbar.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentProgressbar);

void ComponentProgressbar::OnPassViewModel(const ViewModelPtr&) {
    if (const auto labels = GetViewModelComponent<ComponentViewModelLabel>())
        targetComponent->SetFillAmount(labels->GetLabelValueFloat(GetTag()));
}

}  // namespace jigsaw::inline ui
