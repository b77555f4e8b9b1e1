#pragma once

#include <optional>

#include "engine/core/time_span.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

/// How one show or hide runs. `{}` is the ordinary, animated one; `{.immediately = true}` ends in the call.
struct TransitionParameters {
    static void Describe(Fields<TransitionParameters>& fields);

    /// The animations start from their reset state, not from where they are.
    bool resetAnimation = false;
    bool immediately = false;
    /// Whether the sub-objects follow.
    bool affectChildren = true;
    /// Unset, the sub-objects that code has shown or hidden stay as they are. True takes them along, and
    /// false treats every one as such.
    std::optional<bool> ignoreTouch;
    /// The animations wait for both.
    int delayFrame = 0;
    TimeSpan delay;

    TransitionParameters ReplaceResetAnimation(bool state) const;
    TransitionParameters ReplaceImmediately(bool state) const;
    TransitionParameters ReplaceAffectChildren(bool state) const;
    TransitionParameters ReplaceIgnoreTouch(bool state) const;
    TransitionParameters ReplaceDelayFrame(int frames) const;
    TransitionParameters ReplaceDelay(TimeSpan time) const;
};

/// What one show of a window has in place of the window's own preferences.
struct InitialParameters {
    static void Describe(Fields<InitialParameters>& fields);

    std::optional<int> layer;
    std::optional<bool> singleInstance;
};

}  // namespace jigsaw::inline ui
