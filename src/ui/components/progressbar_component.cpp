/*
 * Registers the bar's fields and, while `useImage` is set, fills an empty `image` from its own
 * object; `slicedFilledImage` is not looked up here, and without its handle `SetFillAmount` draws
 * nothing.
 */
#include "ui/components/progressbar_component.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ProgressbarComponent);

void ProgressbarComponent::Describe(Fields<ProgressbarComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("useImage", &ProgressbarComponent::useImage);
    fields("image", &ProgressbarComponent::image);
    fields("slicedFilledImage", &ProgressbarComponent::slicedFilledImage);
}

void ProgressbarComponent::ValidateEditor() {
    if (useImage && !image) image = &Object().RequireComponent<Image>();
    WindowComponent::ValidateEditor();
}

}  // namespace jigsaw::inline ui
