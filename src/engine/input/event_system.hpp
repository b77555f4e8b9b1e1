#pragma once

#include "engine/core/delegate.hpp"
#include "engine/core/owner.hpp"
#include "engine/input/pointer_events.hpp"

namespace jigsaw::inline engine {

/// Turns `Input` into calls of the handler interfaces, in the frame's input phase.
/// A handler that throws is logged, and the others are still called.
struct EventSystem {
    /// Switching it off cancels the presses under way. `Input` goes on reporting touches.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    /// How far a pointer moves from its press before a drag begins, in screen pixels.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    /// Null when nothing is selected.
    static SceneObject* Selected();
    static void Select(SceneObject* object);

    /// The topmost object that a press at this screen position would hit, or null.
    static SceneObject* ObjectAt(Vector2 position);

    /// `from` or its nearest ancestor that handles `Handler`, or null.
    template <class Handler>
    static SceneObject* FindHandler(SceneObject* from) {
        return FindHandler(
            from, [](IPointerHandler& handler) { return dynamic_cast<Handler*>(&handler) != nullptr; });
    }

    /// Hands a drag to `target`, which is told to initialise and begin it and gets the rest of it.
    /// The caller hears no more of the drag, not even its end.
    static void ForwardDrag(PointerEventData& event, SceneObject& target);

    /// Hands wheel notches that the caller has no use for to `target`.
    static void ForwardWheel(PointerEventData& event, SceneObject& target);

private:
    static SceneObject* FindHandler(SceneObject* from, bool (*matches)(IPointerHandler&));
};

/// Takes all input away from the game for as long as it lives, as a view of the operating system would.
/// Only `view` and its descendants get pointer events, also while the event system is off or the game is
/// paused, and the back key goes to `onBack`. Of several captures, the newest holds.
class InputCapture final : public Owner {
public:
    explicit InputCapture(SceneObject& view, Callback<> onBack = {});

    const Handle<SceneObject> view;
    const Callback<> onBack;
};

}  // namespace jigsaw::inline engine
