#pragma once

#include <array>
#include <optional>

#include "engine/controls/scroll_motion.hpp"
#include "engine/input/pointer_events.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

/// What `ScrollView` and the recycling adapters share: it turns drags and the wheel into movement, and passes
/// those across its axis on to the nearest ancestor that takes them. Another object may forward a drag by
/// calling the four drag handlers.
class Scroller : public Component,
                 public IInitializeDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IWheelHandler {
public:
    /// The window through which the content is seen.
    virtual RectTransform& Viewport() const = 0;
    virtual bool ScrollsAlong(Axis axis) const = 0;

    bool IsDragging() const { return _pointerId.has_value(); }
    /// Of the content, in units a second.
    Vector2 Velocity() const;
    /// Ends gliding. A drag goes on, and a stretched end still springs back.
    virtual void StopMovement();

    void OnInitializeDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnWheel(PointerEventData& event) override;

protected:
    static constexpr std::array Axes{Axis::Horizontal, Axis::Vertical};

    /// Positions count from the left and from the top.
    ScrollMotion& Motion(Axis axis) { return _motions[static_cast<int>(axis)]; }
    const ScrollMotion& Motion(Axis axis) const { return _motions[static_cast<int>(axis)]; }
    /// Turns a distance along the local axis into one of scrolling, and back.
    static float Direction(Axis axis) { return axis == Axis::Horizontal ? -1 : 1; }

    virtual bool TakesDrags() const { return true; }
    virtual bool TakesWheel() const { return true; }
    /// The player took hold of the content or turned the wheel.
    virtual void OnTakenOver() {}
    /// A drag moved the content.
    virtual void OnPulled() = 0;

    /// To be called once a frame.
    void StepMotions();

    void OnDisable() override;

private:
    void Release();
    bool CanWheel(Axis axis) const;
    /// The nearest scroller above that the wheel can move along the axis.
    Scroller* WheelAncestor(Axis axis) const;

    std::array<ScrollMotion, 2> _motions;
    std::optional<int> _pointerId;
};

}  // namespace jigsaw::inline engine
