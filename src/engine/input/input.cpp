/*
 * Answers the game's questions about input from the engine-local InputQueue. What belongs to one
 * frame is read through GameFrame(), so during a captured frame these calls return the values of
 * an empty one. The multi-touch and text entry switches live on the queue itself and are read and
 * written there, captured or not.
 */
#include "engine/input/input.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/input/input_queue.hpp"

namespace jigsaw::inline engine {
namespace {

InputQueue& Queue() {
    return EngineLocal<InputQueue>();
}
const InputFrame& Frame() {
    return Queue().GameFrame();
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return Frame().touches;
}
int Input::TouchCount() {
    return int(Frame().touches.size());
}

bool Input::IsMultiTouchEnabled() {
    return Queue().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Queue().multiTouch = enabled;
}

Vector2 Input::MousePosition() {
    return Frame().mousePosition;
}
bool Input::IsMouseHeld(MouseButton button) {
    // The enum's value is the index, so Left, Right and Middle must stay within the three elements
    // of `buttons`.
    return Frame().buttons[int(button)].held;
}
bool Input::WasMousePressed(MouseButton button) {
    return Frame().buttons[int(button)].pressed;
}
bool Input::WasMouseReleased(MouseButton button) {
    return Frame().buttons[int(button)].released;
}
Vector2 Input::WheelDelta() {
    return Frame().wheel;
}

bool Input::WasBackPressed() {
    return Frame().back;
}

bool Input::IsTextEntryActive() {
    return Queue().textEntry;
}
void Input::SetTextEntryActive(bool active) {
    Queue().textEntry = active;
}
std::span<const TextEntry> Input::TextEntries() {
    return Frame().text;
}

}  // namespace jigsaw::inline engine
