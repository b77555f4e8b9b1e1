#pragma once

#include "engine/scene/layout.hpp"

namespace jigsaw::inline engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Gives its rectangle the size that the object's layout elements ask for.
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    static void Describe(Fields<ContentSizeFitter>& fields);

    FitMode Fit(Axis axis) const { return axis == Axis::Horizontal ? _horizontalFit : _verticalFit; }
    void SetFit(Axis axis, FitMode mode);

    void SetLayoutHorizontal() override { Apply(Axis::Horizontal); }
    void SetLayoutVertical() override { Apply(Axis::Vertical); }

private:
    void OnEnable() override { MarkLayoutDirty(Transform()); }
    void OnRectChanged() override { MarkLayoutDirty(Transform()); }
    void Apply(Axis axis);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps its rectangle's shape. The two modes that follow the parent align it there by its pivot.
class AspectRatioFitter final : public Component, public ILayoutElement, public ILayoutController {
public:
    static void Describe(Fields<AspectRatioFitter>& fields);

    AspectMode Mode() const { return _aspectMode; }
    void SetMode(AspectMode mode);
    /// Width over height. One that is not positive and finite leaves the rectangle alone.
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return 1; }
    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override { Apply(); }

private:
    void OnEnable() override { MarkLayoutDirty(Transform()); }
    void OnRectChanged() override { MarkLayoutDirty(Transform()); }
    bool HasShape() const;
    void Apply();

    AspectMode _aspectMode = AspectMode::FitInParent;
    float _aspectRatio = 1;
};

}  // namespace jigsaw::inline engine
