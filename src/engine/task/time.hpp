#pragma once

#include <cstdint>

namespace jigsaw::inline engine {

/// The time of the current frame, in seconds. All but `Realtime` stand still while the game is paused.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();

    /// The sums of the two deltas since the start.
    static double Now();
    static double UnscaledNow();

    /// Since the start, by the clock.
    static double Realtime();

    /// 0 before the first frame.
    static std::int64_t FrameCount();

    /// A new scale applies from the next frame. Throws std::invalid_argument unless it is 0 or more.
    static float Scale();
    static void SetScale(float scale);
};

}  // namespace jigsaw::inline engine
