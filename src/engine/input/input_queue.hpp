#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "engine/input/input.hpp"

namespace jigsaw::inline engine {

/// What devices report, in screen pixels from the bottom left corner.
namespace device_event {

struct Finger {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    /// The device's own number for the finger; not negative.
    std::int64_t id = 0;
    Vector2 position;
};
struct MouseMove {
    Vector2 position;
};
struct MouseButtonChange {
    MouseButton button = MouseButton::Left;
    bool down = false;
    Vector2 position;
};
struct MouseLeave {};
struct Wheel {
    Vector2 notches;
};
/// Ends every touch as cancelled.
struct Cancel {};

}  // namespace device_event

using DeviceEvent =
    std::variant<device_event::Finger, device_event::MouseMove, device_event::MouseButtonChange,
                 device_event::MouseLeave, device_event::Wheel, device_event::Cancel, TextEntry>;

/// The input of one frame.
struct InputFrame {
    struct Button {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    std::vector<Touch> touches;
    Vector2 mousePosition;
    /// A real mouse is over the window; false after a finger was used.
    bool mouseHovers = false;
    Button buttons[3];
    Vector2 wheel;
    bool back = false;
    std::vector<TextEntry> text;
};

/// Queues an event for the coming frames. The window and the driver call it.
void PushDeviceEvent(DeviceEvent event);

/// Cuts the stream of device events into frames. The event system advances it.
class InputQueue {
public:
    bool multiTouch = true;
    bool textEntry = false;

    void Push(DeviceEvent event);
    /// No event is waiting for a frame.
    bool IsEmpty() const { return _waiting.empty(); }

    /// Takes events, in order, up to the first that would hide an earlier one of this frame.
    void Advance();

    /// Gives the input to a capture, or back to the game. The game sees its touches end as cancelled, and a
    /// touch that began on one side never reaches the other.
    void SetCaptured(bool captured);

    InputFrame& Frame() { return _frame; }
    /// `Frame()`, or an empty one if it went to a capture.
    const InputFrame& GameFrame() const { return _frameIsCaptured ? _capturedFrame : _frame; }
    bool FrameIsCaptured() const { return _frameIsCaptured; }

private:
    // Each returns false when the event has to wait for the next frame.
    bool Take(const device_event::Finger& event);
    bool Take(const device_event::MouseMove& event);
    bool Take(const device_event::MouseButtonChange& event);
    bool Take(device_event::MouseLeave);
    bool Take(const device_event::Wheel& event);
    bool Take(device_event::Cancel);
    bool Take(const TextEntry& entry);

    bool Press(std::int64_t source, Vector2 position);
    bool Move(std::int64_t source, Vector2 position);
    bool Release(std::int64_t source, Vector2 position);
    Touch* Find(std::int64_t source);
    void BeginFrame();
    void MirrorFirstTouchAsMouse();

    std::deque<DeviceEvent> _waiting;
    InputFrame _frame;
    InputFrame _capturedFrame;
    /// The device behind each of the frame's touches.
    std::vector<std::int64_t> _sources;
    bool _captured = false;
    bool _frameIsCaptured = false;
};

}  // namespace jigsaw::inline engine
