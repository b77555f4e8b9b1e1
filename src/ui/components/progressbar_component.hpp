#pragma once

#include "engine/render/image.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// A bar that only shows a share; `ProgressComponent` is the one that the player moves.
class ProgressbarComponent : public WindowComponent {
public:
    static void Describe(Fields<ProgressbarComponent>& fields);

    /// Plain or sliced. The one on its own object, unless given.
    Handle<Image> image;

    /// Cut to the range from 0 to 1.
    void SetFillAmount(float value) { image->fillAmount = Clamp01(value); }

protected:
    void ValidateEditor() override;
};

}  // namespace jigsaw::inline ui
