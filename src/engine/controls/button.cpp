/*
 * Turns clicks into an event and animates the button's scale between rest and pressed. A state
 * change starts a tween of a factor, and each step multiplies the resting scale by it.
 */
#include "engine/controls/button.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr float SinkSeconds = 0.06f;
constexpr float RiseSeconds = 0.2f;
/// How far an edge moves at most, in canvas units.
constexpr float DeepestSink = 9;

}  // namespace

JIGSAW_TYPE(Button);

void Button::Describe(Fields<Button>& fields) {
    fields.Base<Selectable>();
    fields("pressedScale", &Button::pressedScale);
}

void Button::OnPointerClick(PointerEventData&) {
    if (TakesInput()) OnClick();
}

void Button::DoStateTransition(SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);

    const bool pressed = state == SelectionState::Pressed;
    const float extent = std::max({Transform().Width(), Transform().Height(), 1.0f});
    // With the default scale of 0.94, an extent of 100 gives max(0.94, 0.82) = 0.94. At 600 the
    // limit is 1 - 18 / 600 = 0.97, which moves each edge by 9 units.
    const float factor = pressed ? std::max(pressedScale, 1 - 2 * DeepestSink / extent) : 1;
    const Tween move = TweenValue(this, _factor, factor, pressed ? SinkSeconds : RiseSeconds,
                                  [this](float value) { Sink(value); })
                           .SetUnscaled()
                           .SetExclusive(&_factor);
    if (instant) move.Complete();
}

void Button::Sink(float factor) {
    if (factor == _factor) return;
    // A scale set from outside during the animation becomes the new base, so the button does not
    // spring back to an outdated size.
    if (Transform().LocalScale() != _sunkScale) _restingScale = Transform().LocalScale();
    _factor = factor;
    _sunkScale = _restingScale * factor;
    Transform().SetLocalScale(_sunkScale);
}

}  // namespace jigsaw::inline engine
