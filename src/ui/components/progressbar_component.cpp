#include "ui/components/progressbar_component.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ProgressbarComponent);

void ProgressbarComponent::Describe(Fields<ProgressbarComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("image", &ProgressbarComponent::image);
}

void ProgressbarComponent::ValidateEditor() {
    if (!image) image = &Object().RequireComponent<Image>();
    WindowComponent::ValidateEditor();
}

}  // namespace jigsaw::inline ui
