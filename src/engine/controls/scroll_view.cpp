/*
 * Each late update reads the content's size and place into one motion per axis, steps the motions,
 * then moves the content to where they say. Reading must come first, so that a move made elsewhere
 * overrides the motion's own position; placing comes last and records the spot that the next read
 * compares with. A drag takes a shorter path: it pulls the motions and places the content at once.
 */
#include "engine/controls/scroll_view.hpp"

#include <cmath>
#include <utility>

#include "engine/controls/selectable.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(ScrollView);

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields("content", &ScrollView::content);
    fields("viewport", &ScrollView::viewport);
    fields("horizontal", &ScrollView::horizontal);
    fields("vertical", &ScrollView::vertical);
    fields("inertia", &ScrollView::inertia);
    fields("elastic", &ScrollView::elastic);
}

// The vertical motion counts from the top, so its fraction is turned over: a quarter of the way
// down gives y = 0.75.
Vector2 ScrollView::NormalizedPosition() const {
    return {static_cast<float>(Motion(Axis::Horizontal).Fraction()),
            static_cast<float>(1 - Motion(Axis::Vertical).Fraction())};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    ReadContent();
    StopMovement();
    Motion(Axis::Horizontal).JumpTo(position.x * Motion(Axis::Horizontal).Range());
    Motion(Axis::Vertical).JumpTo((1 - position.y) * Motion(Axis::Vertical).Range());
    PlaceContent();
}

void ScrollView::OnStart() {
    EnsureHitArea(Viewport().Object());
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    ReadContent();
    StepMotions();
    PlaceContent();

    const Rect now = Rect::FromPositionSize(content->AnchoredPosition(), content->Size());
    // `_reported` starts empty, so the first update with content raises the event too.
    if (std::exchange(_reported, now) != now) OnValueChanged(NormalizedPosition());
}

void ScrollView::FindContent() {
    const SceneObject& window = Viewport().Object();
    if (!content && window.ChildCount() > 0) content = &window.Child(0).Transform();
}

void ScrollView::ReadContent() {
    for (const Axis axis : Axes) {
        if (!ScrollsAlong(axis)) continue;
        ScrollMotion& motion = Motion(axis);
        motion.inertia = inertia;
        motion.elastic = elastic;
        motion.SetLengths(Along(content->Size() * content->LocalScale(), axis),
                          Along(Viewport().Size(), axis));
        // Until the first placement there is nothing to compare with, and no jump is made.
        if (_placedAt && Along(*_placedAt, axis) != Along(content->AnchoredPosition(), axis)) {
            motion.JumpTo(PositionOfContent(axis));
        }
    }
}

void ScrollView::PlaceContent() {
    Vector2 position = content->AnchoredPosition();
    for (const Axis axis : Axes) {
        // With the motion at 50 and the content at 20, the lag is 30; horizontally that shifts the
        // content by -30, to the left.
        const float lag = static_cast<float>(Motion(axis).Position()) - PositionOfContent(axis);
        // Rounding alone must not keep resting content astir.
        if (ScrollsAlong(axis) && std::abs(lag) > 0.01f)
            position += WithAlong({}, axis, lag * Direction(axis));
    }
    content->SetAnchoredPosition(position);
    _placedAt = position;
}

float ScrollView::PositionOfContent(Axis axis) const {
    const Rect window = Viewport().LocalRect();
    const Vector2 size = content->Size() * content->LocalScale();
    // Content that is smaller than the window rests where its pivot says.
    const Vector2 filled = Max(size, window.Size());
    const Rect bounds = Rect::FromPositionSize(content->LocalPosition() - filled * content->Pivot(), filled);
    return axis == Axis::Horizontal ? window.XMin() - bounds.XMin() : bounds.YMax() - window.YMax();
}

}  // namespace jigsaw::inline engine
