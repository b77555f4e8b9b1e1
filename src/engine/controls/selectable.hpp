#pragma once

#include <optional>

#include "engine/core/color.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/pointer_events.hpp"
#include "engine/render/graphic.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint of a control in each of its states.
struct ColorBlock {
    static void Describe(Fields<ColorBlock>& fields);

    Color normalColor = Color::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.84f, 0.84f, 0.84f, 1};
    Color selectedColor = Color::White;
    Color disabledColor{1, 1, 1, 0.45f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    /// Without the multiplier.
    Color ColorOf(SelectionState state) const;
};

/// Fades the graphic's tint in unscaled time, in place of any fade under way; at once for 0 seconds.
void CrossFadeTint(Graphic& graphic, Color tint, float seconds);

/// Gives an object that shows nothing an invisible graphic, so that all of its rectangle takes the pointer.
void EnsureHitArea(SceneObject& object);

/// The base of the controls that are pressed: it follows the pointer, and shows the state as a tint.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler {
public:
    static void Describe(Fields<Selectable>& fields);

    /// When none is given, the graphic on its own object, or else the first below it.
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    /// Its own switch.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Whether it answers the player: it is running, and neither it nor a `CanvasGroup` says no.
    bool TakesInput() const;

    SelectionState State() const;
    /// Makes it the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /// Called when the state changed. It is instant on switching on or off, and during a pause.
    virtual void DoStateTransition(SelectionState state, bool instant);

    void OnAwake() override;
    void OnStart() override { EnsureHitArea(Object()); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFlag(bool& flag, bool value);

    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
};

}  // namespace jigsaw::inline engine
