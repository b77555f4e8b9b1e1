/*
 * Holds the one definition of the step that gives a module its component as the right kind, and
 * instantiates it for each kind of module.
 */
#include "ui/components/component_module.hpp"

#include "ui/components/button_component.hpp"
#include "ui/components/dropdown_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/input_field_component.hpp"
#include "ui/components/linker_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/progress_component.hpp"
#include "ui/components/text_component.hpp"

namespace jigsaw::inline ui {

template <class Self, class T>
void ComponentModuleOf<Self, T>::OnAdopted() {
    // `Self::Component` is a pointer to a member, so this writes the field that the derived module
    // named.
    static_cast<Self&>(*this).*Self::Component = windowComponent.template As<T>();
}

// The definition is visible only in this source, so a new kind of module needs its own line here,
// or its `OnAdopted` will not link.
template class ComponentModuleOf<ButtonComponentModule, ButtonComponent>;
template class ComponentModuleOf<DropdownComponentModule, DropdownComponent>;
template class ComponentModuleOf<ImageComponentModule, ImageComponent>;
template class ComponentModuleOf<InputFieldComponentModule, InputFieldComponent>;
template class ComponentModuleOf<LinkerComponentModule, LinkerComponent>;
template class ComponentModuleOf<ListComponentModule, ListBaseComponent>;
template class ComponentModuleOf<ProgressComponentModule, ProgressComponent>;
template class ComponentModuleOf<TextComponentModule, TextComponent>;

}  // namespace jigsaw::inline ui
