#pragma once

#include <optional>

#include "engine/core/delegate.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/time_span.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

class WindowObject;
struct TransitionParameters;

/// The settings of one show or hide.
struct TransitionParametersData {
    static void Describe(Fields<TransitionParametersData>& fields);

    /// The animations start from their reset state, not from where they are.
    bool resetAnimation = false;
    /// The animations jump to their end, and the window system's show waits no frames.
    bool immediately = false;
    /// Set, `affectChilds` says whether the sub-objects follow; unset, they do.
    bool replaceAffectChilds = false;
    bool affectChilds = false;
    /// Set, `ignoreTouch` says whether the objects that code has shown or hidden are taken along all the
    /// same; unset, they stay as they are.
    bool replaceIgnoreTouch = false;
    bool ignoreTouch = false;
    /// The animations wait for both.
    int delayFrame = 0;
    TimeSpan delay;

    bool operator==(const TransitionParametersData&) const = default;
};

/// What the animation runner is told of the transition that started it.
struct TransitionInternalData {
    Handle<WindowObject> context;
    TransitionParametersData data;
    bool internalCall = false;
};

/// How one show or hide runs. `Default` is the ordinary, animated one; `{.data = {.immediately = true}}`
/// ends in the call. The callback and the internal data go unchanged to the animation runner.
struct TransitionParameters {
    static void Describe(Fields<TransitionParameters>& fields);
    static const TransitionParameters Default;

    TransitionParametersData data;
    Callback<WindowObject&, const TransitionParameters&, bool> contextCallback;
    TransitionInternalData internalData;

    /// Whether the sub-objects follow.
    bool AffectsChildren() const { return !data.replaceAffectChilds || data.affectChilds; }

    TransitionParameters ReplaceResetAnimation(bool state) const;
    TransitionParameters ReplaceImmediately(bool state) const;
    /// Sets `replaceAffectChilds` too, as the next sets `replaceIgnoreTouch`.
    TransitionParameters ReplaceAffectChildren(bool state) const;
    TransitionParameters ReplaceIgnoreTouch(bool state) const;
    TransitionParameters ReplaceDelayFrame(int value) const;
    TransitionParameters ReplaceDelay(TimeSpan value) const;
};

/// The number of a band of depths in which windows stack; a higher one lies above.
struct WindowLayer {
    int value = 0;

    constexpr WindowLayer(int layer = 0) : value(layer) {}
    constexpr operator int() const { return value; }
};

/// What one show of a window has in place of the window's own preferences: each value counts only when the
/// flag beside it is set.
struct InitialParameters {
    static void Describe(Fields<InitialParameters>& fields);

    bool overrideLayer = false;
    WindowLayer layer;
    bool overrideSingleInstance = false;
    bool singleInstance = false;
};

}  // namespace jigsaw::inline ui
