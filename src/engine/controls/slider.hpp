#pragma once

#include "engine/controls/selectable.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

/// A value in a range, which grows to the right. It is shown by anchoring a fill and a handle in their
/// parents.
class Slider final : public Selectable, public IInitializeDragHandler, public IDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    // Both are optional.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    /// For every change, the player's or the program's.
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    /// Clamps it to the range, and rounds it for whole numbers. So do changes of those.
    void SetValue(float value);
    float NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }
    void SetNormalizedValue(float share) { SetValue(Lerp(_minValue, _maxValue, share)); }

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool wholeNumbers);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializeDrag(PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(PointerEventData& event) override;

private:
    void OnEnable() override;

    /// Where a screen point lies on the track, from 0 to 1 and beyond.
    float ShareAt(Vector2 screenPoint) const;

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    /// From the pointer to the value, so that a handle taken off centre does not jump.
    float _grip = 0;
};

}  // namespace jigsaw::inline engine
