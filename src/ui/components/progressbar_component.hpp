#pragma once

#include "engine/render/image.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// A bar that only shows a share; `ProgressComponent` is the one that the player moves.
class ProgressbarComponent : public WindowComponent {
public:
    static void Describe(Fields<ProgressbarComponent>& fields);

    /// Which of the two draws the bar: `image`, or else `slicedFilledImage`.
    bool useImage = true;
    /// The one on its own object, unless given.
    Handle<Image> image;
    /// An `ImageSlicedFill`, for a bar whose ends keep their shape at any length.
    Handle<Image> slicedFilledImage;

    /// Cut to the range from 0 to 1.
    void SetFillAmount(float value) {
        Image* bar = useImage ? image.Get() : slicedFilledImage.Get();
        if (bar) bar->fillAmount = Clamp01(value);
    }

protected:
    void ValidateEditor() override;
};

}  // namespace jigsaw::inline ui
