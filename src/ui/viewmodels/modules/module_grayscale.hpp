#pragma once

#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// Gives a graphic a second look, for while what it offers is not available. A template uses
/// `ModuleGrayscaleImage` or `ModuleGrayscaleText`.
class ModuleGrayscale : public WindowComponentModule {
public:
    virtual void SetGrayscaleEffect(bool) {}
};

/// Switches every such module of the object and below it.
void SetGrayscaleEffect(WindowObject& object, bool value);

}  // namespace jigsaw::inline ui
