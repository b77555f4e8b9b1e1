#pragma once

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// The base of a module that is made for one kind of component.
template <class T>
class ComponentModuleOf : public WindowComponentModule {
public:
    /// Its component; empty when that is of another kind.
    Handle<T> Target() const { return windowComponent.template As<T>(); }
};

using ButtonComponentModule = ComponentModuleOf<class ButtonComponent>;
using DropdownComponentModule = ComponentModuleOf<class DropdownComponent>;
using ImageComponentModule = ComponentModuleOf<class ImageComponent>;
using InputFieldComponentModule = ComponentModuleOf<class InputFieldComponent>;
using LinkerComponentModule = ComponentModuleOf<class LinkerComponent>;
using ProgressComponentModule = ComponentModuleOf<class ProgressComponent>;

}  // namespace jigsaw::inline ui
