#pragma once

#include "engine/controls/selectable.hpp"
#include "engine/core/event.hpp"

namespace jigsaw::inline engine {

/// Darkens and sinks a little while it is pressed, and reports clicks.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Fields<Button>& fields);

    /// 1 keeps it still. A large button sinks less, so that its edges stay under the finger.
    float pressedScale = 0.94f;

    Event<> OnClick;

    void OnPointerClick(PointerEventData& event) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void Sink(float factor);

    float _factor = 1;
    Vector2 _restingScale = Vector2::One;
    /// What `Sink` last wrote. Any other scale is somebody else's, and the one to return to.
    Vector2 _sunkScale = Vector2::One;
};

}  // namespace jigsaw::inline engine
