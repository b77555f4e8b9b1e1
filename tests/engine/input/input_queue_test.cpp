/*
 * Checks how raw device events become the frames that a game reads. Events are pushed into a
 * queue, and each Advance takes as many of them as one frame can show without losing a phase. Play
 * runs this until the queue is empty and returns one line of text per frame. The queue keeps its
 * state between calls, so a test can go on with fingers that an earlier call put down.
 */
#include "engine/input/input_queue.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/reflect/enums.hpp"

namespace jigsaw {
namespace {

using namespace device_event;
using testing::ElementsAre;
using enum Finger::Action;

MouseButtonChange Left(bool down, float x) {
    return {MouseButton::Left, down, {x, 0}};
}

// The same keystroke counts as going back or as an edit, depending on the queue's textEntry.
const TextEntry Escape = KeyStroke{EditKey::Escape};

class InputQueueTest : public testing::Test {
protected:
    /// What the game sees in each frame until the events are used up, as "0 Began 10".
    std::vector<std::string> Play(std::vector<DeviceEvent> events) {
        for (DeviceEvent& event : events) queue.Push(std::move(event));
        std::vector<std::string> frames;
        // Advances at least once, so playing no events still gives one frame, in which resting
        // fingers show as stationary.
        do {
            queue.Advance();
            std::vector<std::string> parts;
            for (const Touch& touch : queue.GameFrame().touches) {
                parts.push_back(
                    fmt::format("{} {} {}", touch.fingerId, EnumName(touch.phase), touch.position.x));
            }
            if (queue.GameFrame().back) parts.push_back("back");
            frames.push_back(fmt::format("{}", fmt::join(parts, ", ")));
        } while (!queue.IsEmpty());
        return frames;
    }

    InputQueue queue;
};

TEST_F(InputQueueTest, EventsOfOneFrameAreSpreadSoThatNoPhaseIsLost) {
    // The two moves merge into one, to 9. The last release is at 30 while the finger was at 20, so
    // a Moved frame comes before its end; the release at 9 needs none.
    EXPECT_THAT(Play({Left(true, 1), MouseMove{{5, 0}}, MouseMove{{9, 0}}, Left(false, 9), Left(true, 20),
                      Left(false, 30)}),
                ElementsAre("0 Began 1", "0 Moved 9", "0 Ended 9", "0 Began 20", "0 Moved 30", "0 Ended 30"));
    EXPECT_THAT(Play({Escape, Escape}), ElementsAre("back", "back"));
    EXPECT_THAT(Play({}), ElementsAre(""));
}

TEST_F(InputQueueTest, MovesOfOneFrameAddUpAndARestingFingerHasNoDelta) {
    Play({Finger{Down, 7, {0, 0}}});
    Play({Finger{Move, 7, {3, 1}}, Finger{Move, 7, {8, 2}}});
    // Both moves fell into one frame, so the delta is the whole way from 0, 0 to 8, 2 and not just
    // the last step.
    EXPECT_EQ(queue.Frame().touches.at(0).deltaPosition, (Vector2{8, 2}));
    EXPECT_THAT(Play({}), ElementsAre("0 Stationary 8"));
    EXPECT_EQ(queue.Frame().touches.at(0).deltaPosition, Vector2::Zero);
}

TEST_F(InputQueueTest, FingersKeepTheirOrderAndTheLeftButtonIsHeldUntilTheLastIsLifted) {
    // Bound once and read after each Play, so it relies on the queue updating this frame in place.
    const InputFrame::Button& left = queue.Frame().buttons[0];
    EXPECT_THAT(Play({Finger{Down, 50, {1, 0}}, Finger{Down, 40, {2, 0}}}),
                ElementsAre("0 Began 1, 1 Began 2"));
    EXPECT_TRUE(left.pressed);
    // The new finger reuses the freed number 0, but stands behind the finger that was down before
    // it. The end and the beginning of number 0 need separate frames.
    EXPECT_THAT(Play({Finger{Up, 50, {1, 0}}, Finger{Down, 60, {3, 0}}}),
                ElementsAre("0 Ended 1, 1 Stationary 2", "1 Stationary 2, 0 Began 3"));
    EXPECT_TRUE(left.held && !left.pressed && !left.released);
    Play({Finger{Up, 40, {2, 0}}, Finger{Up, 60, {3, 0}}});
    EXPECT_TRUE(left.released && !left.held);
}

TEST_F(InputQueueTest, WithoutMultiTouchASecondFingerNeverShows) {
    queue.multiTouch = false;
    EXPECT_THAT(Play({Finger{Down, 1, {1, 0}}, Finger{Down, 2, {2, 0}}, Finger{Up, 1, {1, 0}}}),
                ElementsAre("0 Began 1", "0 Ended 1"));
    // The second finger stays unseen even after the first is lifted; it does not take the first
    // one's place.
    EXPECT_THAT(Play({Finger{Move, 2, {5, 0}}, Finger{Up, 2, {5, 0}}}), ElementsAre(""));
}

TEST_F(InputQueueTest, EscapeEditsTextInsteadOfGoingBackWhileTextIsEntered) {
    queue.textEntry = true;
    EXPECT_THAT(Play({TextEntry("é"), Escape}), ElementsAre(""));
    EXPECT_EQ(queue.Frame().text.size(), 2u);
}

TEST_F(InputQueueTest, NoTouchCrossesBetweenTheGameAndACapture) {
    Play({Left(true, 1)});
    queue.SetCaptured(true);
    // The press that the game had seen begin is ended for it as canceled, at its last position.
    EXPECT_THAT(Play({}), ElementsAre("0 Canceled 1"));
    EXPECT_THAT(Play({Left(false, 2), Left(true, 3), Escape}), ElementsAre(""));
    EXPECT_TRUE(queue.Frame().back);

    queue.SetCaptured(false);
    // The press at 3 began under the capture, so its move and release show the game an empty
    // frame. Only the new press at 5 begins a touch.
    EXPECT_THAT(Play({MouseMove{{4, 0}}, Left(false, 4), Left(true, 5)}), ElementsAre("", "0 Began 5"));
}

}  // namespace
}  // namespace jigsaw
