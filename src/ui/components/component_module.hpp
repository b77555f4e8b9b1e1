#pragma once

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// The base of the modules made for one kind of component, `T`. It keeps its component as that kind in the
/// field that `Self::Component` names, set as the component takes the module on; the field is empty when the
/// component is of another kind. Each kind's base stands beside its component.
template <class Self, class T>
class ComponentModuleOf : public WindowComponentModule {
public:
    void OnAdopted() override;
};

}  // namespace jigsaw::inline ui
