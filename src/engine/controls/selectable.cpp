/*
 * Keeps flags for the pointer and the selection, derives a single state from them and fades a
 * graphic's tint to that state's colour. The handlers change the flags through one setter, which
 * starts a transition only when the resulting state differs. Enabling and disabling skip that
 * comparison and apply the tint instantly.
 */
#include "engine/controls/selectable.hpp"

#include "engine/input/event_system.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/runtime.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline engine {

void ColorBlock::Describe(Fields<ColorBlock>& fields) {
    fields("normalColor", &ColorBlock::normalColor);
    fields("highlightedColor", &ColorBlock::highlightedColor);
    fields("pressedColor", &ColorBlock::pressedColor);
    fields("selectedColor", &ColorBlock::selectedColor);
    fields("disabledColor", &ColorBlock::disabledColor);
    fields("colorMultiplier", &ColorBlock::colorMultiplier);
    fields("fadeDuration", &ColorBlock::fadeDuration);
}

Color ColorBlock::ColorOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return normalColor;
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Selected: return selectedColor;
        case SelectionState::Disabled: return disabledColor;
    }
    // Reached only by a value outside the enumeration.
    return normalColor;
}

void CrossFadeTint(Graphic& graphic, Color tint, float seconds) {
    const Tween fade =
        TweenField(&graphic, graphic.tint, tint, seconds).SetUnscaled().SetExclusive(&graphic.tint);
    // Completing the tween here puts the tint in place before the call returns.
    if (seconds <= 0) fade.Complete();
}

void EnsureHitArea(SceneObject& object) {
    // An object that already has a graphic keeps it, colour included.
    if (!object.WithRole(ComponentRole::Graphic)) object.AddComponent<Image>().color = Color::Clear;
}

void Selectable::Describe(Fields<Selectable>& fields) {
    fields("interactable", &Selectable::_interactable);
    fields("targetGraphic", &Selectable::targetGraphic);
    fields("colors", &Selectable::colors);
}

void Selectable::SetInteractable(bool interactable) {
    // The switch goes first: the state is then Disabled already, and clearing `_selected`
    // afterwards starts no second fade.
    SetFlag(_interactable, interactable);
    if (!interactable && _selected) EventSystem::Select(nullptr);
}

bool Selectable::TakesInput() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(Object()).interactable;
}

// The order of the tests is the precedence. A held control shows Pressed only while the pointer is
// inside; outside it falls back to Selected or Normal, and turns Pressed again if the pointer
// returns before it is let go. A `CanvasGroup` that blocks input does not make the state Disabled,
// since only the control's own switch is asked.
SelectionState Selectable::State() const {
    if (!_interactable) return SelectionState::Disabled;
    if (_pointerInside) return _pointerDown ? SelectionState::Pressed : SelectionState::Highlighted;
    return _selected ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem::Select(&Object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press that comes while input is refused is not remembered, so it cannot show later.
    SetFlag(_pointerDown, TakesInput());
}
void Selectable::OnPointerUp(PointerEventData&) {
    SetFlag(_pointerDown, false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    SetFlag(_pointerInside, true);
}
void Selectable::OnPointerExit(PointerEventData&) {
    SetFlag(_pointerInside, false);
}
void Selectable::OnSelect() {
    SetFlag(_selected, TakesInput());
}
void Selectable::OnDeselect() {
    SetFlag(_selected, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!targetGraphic) return;
    // The multiplier scales alpha as well: 0.45 times 2 gives 0.9.
    CrossFadeTint(*targetGraphic, colors.ColorOf(state) * colors.colorMultiplier,
                  instant ? 0 : colors.fadeDuration);
}

void Selectable::OnAwake() {
    if (!targetGraphic) targetGraphic = Object().GetComponentInChildren<Graphic>();
}

void Selectable::OnEnable() {
    DoStateTransition(State(), true);
}

void Selectable::OnDisable() {
    // It hears nothing while it is off, and a recycled view must not come back pressed.
    _pointerInside = _pointerDown = _selected = false;
    // The flags are already clear, so a deselection that arrives from this call changes no state.
    if (EventSystem::Selected() == &Object()) EventSystem::Select(nullptr);
    DoStateTransition(State(), true);
}

void Selectable::SetFlag(bool& flag, bool value) {
    // `flag` is one of the members that `State` reads, so the old state must be taken before the
    // write.
    const SelectionState before = State();
    flag = value;
    // Tweens stand still during a pause, but a view that is shown then must still answer.
    if (State() != before && IsActiveAndEnabled()) DoStateTransition(State(), Runtime::Current().IsPaused());
}

}  // namespace jigsaw::inline engine
