/*
 * Holds a number within a range and shows it through the horizontal anchors of a fill and a
 * handle. New values, new bounds, drags and enabling all end in `SetValue`, which limits the
 * number, moves the anchors and only then tells the listeners.
 */
#include "engine/controls/slider.hpp"

#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(Slider);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Base<Selectable>();
    fields("fillRect", &Slider::fillRect);
    fields("handleRect", &Slider::handleRect);
    fields("minValue", &Slider::_minValue);
    fields("maxValue", &Slider::_maxValue);
    fields("wholeNumbers", &Slider::_wholeNumbers);
    fields("value", &Slider::_value);
}

void Slider::SetValue(float value) {
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. Clamping comes last, so the bounds
    // have the final word.
    value = Clamp(_wholeNumbers ? RoundHalfToEven(value) : value, _minValue, _maxValue);
    const bool changed = std::exchange(_value, value) != value;

    // Done even for an unchanged value, because new bounds move its share: 5 lies at 0.5 in 0..10
    // but at 0.25 in 0..20.
    const float share = NormalizedValue();
    if (fillRect) fillRect->SetAnchors({0, fillRect->AnchorMin().y}, {share, fillRect->AnchorMax().y});
    if (handleRect)
        handleRect->SetAnchors({share, handleRect->AnchorMin().y}, {share, handleRect->AnchorMax().y});
    if (changed) OnValueChanged(value);
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValue(_value);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    const bool onHandle = handleRect && event.hit && event.hit->IsWithin(handleRect->Object());
    // With the value at 0.5 and the pointer at 0.47 the grip is 0.03, which `OnDrag` adds back. A
    // press beside the handle has no grip and moves the value to the pointer.
    _grip = onHandle ? NormalizedValue() - ShareAt(event.position) : 0;
    if (!onHandle) OnDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (TakesInput()) SetNormalizedValue(ShareAt(event.position) + _grip);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValue(_value);
}

float Slider::ShareAt(Vector2 screenPoint) const {
    // Anchors are fractions of the parent, so the parent is what the pointer is measured against.
    const RectTransform& track = handleRect ? *handleRect->Parent()
                                 : fillRect ? *fillRect->Parent()
                                            : Transform();
    const float x = LocalToScreen(track.Object()).Inverse().TransformPoint(screenPoint).x;
    // On a track 200 wide whose left edge is at -100, x = 50 gives 0.75. An empty track gives 0
    // instead of dividing by zero.
    return track.Width() > 0 ? (x - track.LocalRect().XMin()) / track.Width() : 0;
}

}  // namespace jigsaw::inline engine
