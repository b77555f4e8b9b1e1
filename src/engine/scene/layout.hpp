#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

/// What an object needs along one axis. A negative value says nothing.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left when all have their preferred size.
    float flexible = -1;
};

/// A component with something to say about its object's size: a text, a picture, a layout group.
/// It calls `MarkLayoutDirty` when its answer changes, and when it is enabled or disabled.
class ILayoutElement {
public:
    /// Widths are final by the time the vertical axis is asked for.
    virtual LayoutSize Measure(Axis axis) = 0;
    /// Of several on one object, the highest that gives a value decides; among equals, the greatest value.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// A component that sets rectangles when its object's layout is rebuilt. On one object, those that size
/// their own rectangle run before the layout group.
class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

/// What the enabled layout elements of an object and its own size come to. Nothing in it is negative, and
/// `preferred` is at least `min`.
LayoutSize MeasureLayout(const RectTransform& rect, Axis axis);

/// Has the layout that `rect` takes part in rebuilt before the frame is drawn. Cheap where there is none.
void MarkLayoutDirty(const RectTransform& rect);

/// Lays out the whole subtree now, dirty or not, active or not.
void RebuildLayoutNow(RectTransform& rect);

/// Does now what the frame's layout phase would.
void RebuildDirtyLayouts();

/// Overrides what the other elements on its object ask for.
class LayoutElement final : public Component, public ILayoutElement {
public:
    static void Describe(Fields<LayoutElement>& fields);

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return 2; }

    /// The parent's layout group leaves the object alone.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    // A negative value takes the override back.
    void SetMinWidth(float width) { Set(_minWidth, width); }
    void SetMinHeight(float height) { Set(_minHeight, height); }
    void SetPreferredWidth(float width) { Set(_preferredWidth, width); }
    void SetPreferredHeight(float height) { Set(_preferredHeight, height); }
    void SetFlexibleWidth(float share) { Set(_flexibleWidth, share); }
    void SetFlexibleHeight(float share) { Set(_flexibleHeight, share); }

private:
    void OnEnable() override { MarkParentDirty(); }
    void OnDisable() override { MarkParentDirty(); }
    void Set(float& field, float value);
    void MarkParentDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
};

}  // namespace jigsaw::inline engine
