/*
 * Turns drags and wheel turns into pulls and nudges on two motions, one for each axis, and hands
 * on what belongs to another scroller. The begin handler claims a drag by storing the pointer's id
 * and grabbing both motions; ending the drag or disabling the component releases them. While the
 * id is held, other pointers are ignored.
 */
#include "engine/controls/scroller.hpp"

#include <cmath>

#include "engine/input/event_system.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {
namespace {

// In canvas units.
constexpr float WheelNotch = 220;
/// A press on content that glides faster than this is meant to stop it, not to tap what passes by.
constexpr float FastestTappable = 300;

// A tie, and so a zero vector too, counts as vertical.
Axis MainAxis(Vector2 vector) {
    return std::abs(vector.x) > std::abs(vector.y) ? Axis::Horizontal : Axis::Vertical;
}

}  // namespace

Vector2 Scroller::Velocity() const {
    const auto along = [this](Axis axis) {
        return static_cast<float>(Motion(axis).Velocity()) * Direction(axis);
    };
    return {along(Axis::Horizontal), along(Axis::Vertical)};
}

void Scroller::StopMovement() {
    for (ScrollMotion& motion : _motions) motion.Stop();
}

void Scroller::OnInitializeDrag(PointerEventData& event) {
    if (!TakesDrags() || IsDragging()) return;
    // The speed has to be read before the loop below stops the motions.
    if (Velocity().Magnitude() > FastestTappable) event.canClick = false;
    for (ScrollMotion& motion : _motions) motion.Stop();
}

void Scroller::OnBeginDrag(PointerEventData& event) {
    if (IsDragging() || !IsActiveAndEnabled()) return;
    // The axis is judged by the whole path since the press, not by the last delta. If no ancestor
    // handles drags, one across the axis is still claimed here, and `OnDrag` then pulls only along
    // the axes that scroll.
    if (!TakesDrags() || !ScrollsAlong(MainAxis(event.position - event.pressPosition))) {
        if (SceneObject* outer = EventSystem::FindHandler<IDragHandler>(Object().Parent())) {
            EventSystem::ForwardDrag(event, *outer);
            return;
        }
    }
    if (!TakesDrags()) return;

    _pointerId = event.pointerId;
    for (ScrollMotion& motion : _motions) motion.Grab();
    OnTakenOver();
}

void Scroller::OnDrag(PointerEventData& event) {
    if (_pointerId != event.pointerId || !TakesDrags()) return;
    // Transformed as a vector, so the canvas's offset plays no part: at a scale of 2, a delta of
    // 10 pixels becomes 5 units.
    const Vector2 moved = LocalToScreen(Viewport().Object()).Inverse().TransformVector(event.delta);
    for (const Axis axis : Axes) {
        if (ScrollsAlong(axis)) Motion(axis).Pull(Along(moved, axis) * Direction(axis));
    }
    OnPulled();
}

void Scroller::OnEndDrag(PointerEventData& event) {
    // An empty id equals no pointer's, so an end without a begin does nothing.
    if (_pointerId != event.pointerId) return;
    if (event.canceled) StopMovement();
    Release();
}

void Scroller::OnWheel(PointerEventData& event) {
    const Axis turned = MainAxis(event.wheelDelta);
    // A vertical delta of -1 gives +220, which is further from the top.
    const float distance = -Along(event.wheelDelta, turned) * Direction(turned) * WheelNotch;

    // Most wheels turn one way only, so a row that lies in no column answers to that way too.
    const Axis across = turned == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    // An ancestor that scrolls along the turned axis goes before this scroller's other axis, so a
    // row inside a column lets the column move.
    Scroller* scroller = CanWheel(turned) ? this : WheelAncestor(turned);
    if (scroller) {
        scroller->OnTakenOver();
        scroller->Motion(turned).Nudge(distance);
    } else if (turned == Axis::Vertical && CanWheel(across)) {
        OnTakenOver();
        Motion(across).Nudge(distance);
    }
}

void Scroller::StepMotions() {
    for (ScrollMotion& motion : _motions) motion.Step(Time::UnscaledDeltaTime());
}

void Scroller::OnDisable() {
    StopMovement();
    Release();
}

void Scroller::Release() {
    _pointerId.reset();
    for (ScrollMotion& motion : _motions) motion.Release();
}

bool Scroller::CanWheel(Axis axis) const {
    // Without a range there is nothing to scroll, and the wheel is left to an ancestor.
    return IsActiveAndEnabled() && TakesWheel() && ScrollsAlong(axis) && Motion(axis).Range() > 0;
}

Scroller* Scroller::WheelAncestor(Axis axis) const {
    for (const SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        auto* scroller = object->GetComponent<Scroller>();
        if (scroller && scroller->CanWheel(axis)) return scroller;
    }
    return nullptr;
}

}  // namespace jigsaw::inline engine
