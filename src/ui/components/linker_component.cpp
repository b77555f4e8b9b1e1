/*
 * Describes the linked template as a field, next to those of the base component.
 */
#include "ui/components/linker_component.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(LinkerComponent);

void LinkerComponent::Describe(Fields<LinkerComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("linkedTemplate", &LinkerComponent::linkedTemplate);
}

}  // namespace jigsaw::inline ui
