/*
 * Cuts a queue of device events into frames for readers that look once per frame. Advance() clears
 * what lasts a single frame, then feeds waiting events to the Take() overloads until one returns
 * false; that event stays at the front and is tried again in the next frame. `_frame.touches` and
 * `_sources` run in parallel, so each insertion and removal has to be made in both. The left
 * button is derived from the touches at the end.
 */
#include "engine/input/input_queue.hpp"

#include <algorithm>
#include <utility>

namespace jigsaw::inline engine {
namespace {

// Finger ids are not negative, so the mouse can share `_sources` with them without a clash.
constexpr std::int64_t kMouseSource = -1;

// Marks an edge only on a real change: repeating the current state sets neither flag.
void SetHeld(InputFrame::Button& button, bool held) {
    if (button.held == held) return;
    button.held = held;
    (held ? button.pressed : button.released) = true;
}

void CancelAll(std::vector<Touch>& touches) {
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Canceled;
        touch.deltaPosition = {};
    }
}

}  // namespace

void InputQueue::Push(DeviceEvent event) {
    _waiting.push_back(std::move(event));
}

void InputQueue::SetCaptured(bool captured) {
    _captured = captured;
}

void InputQueue::Advance() {
    BeginFrame();
    // While touches remain, `_frameIsCaptured` keeps its old value and no event is taken. The next
    // BeginFrame() removes the cancelled touches, so the switch then goes through.
    if (_captured != _frameIsCaptured && !_frame.touches.empty()) {
        // The side that is losing the input gets one more frame, to see its touches end.
        CancelAll(_frame.touches);
    } else {
        _frameIsCaptured = _captured;
        const auto take = [this](const auto& event) { return Take(event); };
        while (!_waiting.empty() && std::visit(take, _waiting.front())) _waiting.pop_front();
    }
    MirrorFirstTouchAsMouse();
}

void InputQueue::BeginFrame() {
    // Runs backwards, so that erasing an entry does not shift those still to be visited. Ended
    // touches stayed until now to let readers see the ending.
    for (std::size_t i = _sources.size(); i-- > 0;) {
        if (!_frame.touches[i].IsOver()) continue;
        _frame.touches.erase(_frame.touches.begin() + std::ptrdiff_t(i));
        _sources.erase(_sources.begin() + std::ptrdiff_t(i));
    }
    for (Touch& touch : _frame.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (InputFrame::Button& button : _frame.buttons) button = {.held = button.held};
    _frame.wheel = {};
    _frame.back = false;
    _frame.text.clear();
}

void InputQueue::MirrorFirstTouchAsMouse() {
    // An ending touch no longer holds the button but still gives the position, so a release is
    // seen where it happened.
    const bool touched =
        std::ranges::any_of(_frame.touches, [](const Touch& touch) { return !touch.IsOver(); });
    SetHeld(_frame.buttons[int(MouseButton::Left)], touched);
    if (!_frame.touches.empty()) _frame.mousePosition = _frame.touches.front().position;
}

bool InputQueue::Take(const device_event::Finger& event) {
    _frame.mouseHovers = false;
    switch (event.action) {
        case device_event::Finger::Action::Down: return Press(event.id, event.position);
        case device_event::Finger::Action::Move: return Move(event.id, event.position);
        case device_event::Finger::Action::Up: return Release(event.id, event.position);
    }
    return true;
}

bool InputQueue::Take(const device_event::MouseMove& event) {
    // The notches of this frame belong to the place where they were turned.
    if (_frame.wheel != Vector2{} && event.position != _frame.mousePosition) return false;
    // Comes before the cursor is changed: if the touch has to wait, the whole event does, and the
    // two stay together.
    if (!Move(kMouseSource, event.position)) return false;
    _frame.mousePosition = event.position;
    _frame.mouseHovers = true;
    return true;
}

bool InputQueue::Take(const device_event::MouseButtonChange& event) {
    // Applying the position before the button may wait is harmless: on the retry the position is
    // equal and the move does nothing.
    if (!Take(device_event::MouseMove{event.position})) return false;
    if (event.button == MouseButton::Left) {
        return event.down ? Press(kMouseSource, event.position) : Release(kMouseSource, event.position);
    }
    InputFrame::Button& button = _frame.buttons[int(event.button)];
    // One edge per button and frame. A down and an up that arrive together give `pressed` now and
    // `released` in the next frame.
    if (button.pressed || button.released) return false;
    SetHeld(button, event.down);
    return true;
}

bool InputQueue::Take(device_event::MouseLeave) {
    _frame.mouseHovers = false;
    return true;
}

bool InputQueue::Take(const device_event::Wheel& event) {
    _frame.wheel += event.notches;
    return true;
}

bool InputQueue::Take(device_event::Cancel) {
    const auto changed = [](const Touch& touch) { return touch.phase != TouchPhase::Stationary; };
    // Waits until a phase set in this frame has been seen. The left button is not reset below,
    // since it follows the touches.
    if (std::ranges::any_of(_frame.touches, changed)) return false;
    CancelAll(_frame.touches);
    SetHeld(_frame.buttons[int(MouseButton::Right)], false);
    SetHeld(_frame.buttons[int(MouseButton::Middle)], false);
    return true;
}

bool InputQueue::Take(const TextEntry& entry) {
    if (textEntry && !_frameIsCaptured) {
        _frame.text.push_back(entry);
        return true;
    }
    const auto* stroke = std::get_if<KeyStroke>(&entry);
    if (!stroke || stroke->key != EditKey::Escape) return true;
    // A second Escape in the same frame finds `back` already true and waits, so two presses give
    // two frames.
    return !std::exchange(_frame.back, true);
}

bool InputQueue::Press(std::int64_t source, Vector2 position) {
    // Readers follow the first touch, and would miss a press behind one that is ending.
    if (std::ranges::any_of(_frame.touches, &Touch::IsOver)) return false;
    // Returning true drops the event. An ignored finger gets no entry in `_sources`, so its later
    // moves and release find no touch and are dropped too.
    if (Find(source) || (!multiTouch && !_frame.touches.empty())) return true;

    // With 0 and 2 in use, the new touch gets 1.
    int fingerId = 0;
    while (std::ranges::find(_frame.touches, fingerId, &Touch::fingerId) != _frame.touches.end()) ++fingerId;
    _frame.touches.push_back({.fingerId = fingerId, .position = position});
    _sources.push_back(source);
    return true;
}

bool InputQueue::Move(std::int64_t source, Vector2 position) {
    Touch* touch = Find(source);
    if (!touch || touch->position == position) return true;
    // Began has to last its whole frame, so a move waits behind it. Moves do merge: x going from
    // 10 to 14 and then 20 is one delta of 10.
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Moved;
    return true;
}

// Goes to the release point first and ends the touch only from Stationary. A press and a release
// elsewhere, arriving together, thus take three frames: Began, Moved, Ended.
bool InputQueue::Release(std::int64_t source, Vector2 position) {
    if (!Move(source, position)) return false;
    Touch* touch = Find(source);
    if (!touch || touch->IsOver()) return true;
    if (touch->phase != TouchPhase::Stationary) return false;
    touch->phase = TouchPhase::Ended;
    return true;
}

// The pointer leads into `_frame.touches` and is invalid once a touch is added or erased.
Touch* InputQueue::Find(std::int64_t source) {
    const auto found = std::ranges::find(_sources, source);
    return found == _sources.end() ? nullptr : &_frame.touches[std::size_t(found - _sources.begin())];
}

}  // namespace jigsaw::inline engine
