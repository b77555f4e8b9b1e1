#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

/// The running program, as the game sees it. Its events are raised between frames.
struct Application {
    /// True when the window is minimised or a `PauseHold` begins, false when neither holds any longer.
    /// While paused, only the frame phases that always run do: a stand-in's view still draws and takes input.
    static Event<bool>& OnPause();
    /// The game starts with the focus, and no event says so.
    static Event<bool>& OnFocus();
    /// Once, after the last frame, while everything is still alive.
    static Event<>& OnQuit();

    static bool IsPaused();
    static bool HasFocus();
    /// False once `OnQuit` has been raised.
    static bool IsPlaying();

    /// Ends the program after this frame.
    static void Quit();
    /// Ends it so for a reason that the player is to be told, as when the game cannot start: in a message
    /// box, and with a failing status. The first reason given is the one told.
    static void Fail(std::string reason);

    /// "major.minor.patch".
    static std::string_view Version();
    /// The package name.
    static std::string_view Identifier();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    /// Hands the address to the desktop's browser or mail program. False where the desktop has none; nothing
    /// else comes back.
    static bool OpenUrl(const std::string& url);
};

/// Keeps the game paused, as a full-screen view of another program would. The pause comes before the next
/// frame and the resume before the first frame after the hold has ended, never inside a call. Holds and
/// minimising overlap into one pause.
class PauseHold final : public Owner {
public:
    PauseHold();
};

}  // namespace jigsaw::inline engine
