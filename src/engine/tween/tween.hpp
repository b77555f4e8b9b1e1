#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/color.hpp"
#include "engine/core/delegate.hpp"
#include "engine/core/math.hpp"
#include "engine/task/task.hpp"
#include "engine/tween/ease.hpp"

namespace jigsaw::inline engine {

class TweenState;

/// Refers to an animation, which plays from its creation whether or not the reference is kept, and is killed
/// when its owner dies. Once it has ended, and on a default-made one, every operation does nothing.
/// A callback that throws is logged, and kills it.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    // Settings, to be chained on at creation.

    /// `OutQuad` unless set; for a sequence `Linear`.
    Tween SetEase(Ease ease) const;
    /// Before the first pass only.
    Tween SetDelay(float seconds) const;
    /// The number of passes, each from the same start. An endless tween ends at most one pass in a frame.
    Tween SetLoops(int passes) const;
    /// Ignores the game's time scale.
    Tween SetUnscaled() const;
    /// Kills any other tween that was given the same address, usually that of what both change.
    Tween SetExclusive(const void* target) const;
    /// After the last pass; not when it is killed without completing.
    Tween OnComplete(Callback<> callback) const;

    /// Also during its delay.
    bool IsPlaying() const;
    /// Ends it where it stands.
    void Kill() const;
    /// Ends it at its end value, with the callbacks still due.
    void Complete() const;

    /// Until it has completed or was killed; a tween can also be awaited as it is. Cancelling kills it.
    Task<> AsTask(CancellationToken token = {}) const;

private:
    friend class Sequence;

    std::weak_ptr<TweenState> _state;
};

/// Steps that play one after another. Its ease bends the time of the whole.
class Sequence : public Tween {
public:
    explicit Sequence(const Owner* owner);

    /// Takes over a tween that was just made, with its ease and delay, for one pass.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback<> callback) const;
};

/// Calls `apply` in each frame with the eased progress, which ends on exactly 1.
Tween TweenProgress(const Owner* owner, float seconds, std::function<void(float)> apply);

/// Calls back after that much unscaled time, and with `SetLoops` again and again.
Tween DelayedCall(const Owner* owner, float seconds, Callback<> callback);

/// A number, vector or colour on the way between two others; exact at both ends.
template <class T>
T Interpolate(T from, T to, float progress) {
    if (progress == 1) return to;
    if constexpr (std::is_integral_v<T>) {
        return RoundToInt(from + (static_cast<double>(to) - from) * progress);
    } else {
        return LerpUnclamped(from, to, progress);
    }
}

template <class T, std::invocable<T> Setter>
Tween TweenValue(const Owner* owner, T from, std::type_identity_t<T> to, float seconds, Setter set) {
    return TweenProgress(owner, seconds, [=](float progress) { set(Interpolate(from, to, progress)); });
}

/// Starts from what `get` gives when it begins to move: after its delay, or at its turn in a sequence.
template <std::invocable Getter, class Setter, class T = std::invoke_result_t<Getter>>
Tween TweenTo(const Owner* owner, Getter get, Setter set, std::type_identity_t<T> to, float seconds) {
    return TweenProgress(owner, seconds, [=, from = std::optional<T>()](float progress) mutable {
        if (!from) from = get();
        set(Interpolate(*from, to, progress));
    });
}

/// The same for a field of the owner: `TweenField(&group, group.alpha, 0, 0.3f)`.
template <class T>
Tween TweenField(const Owner* owner, T& field, std::type_identity_t<T> to, float seconds) {
    return TweenTo(owner, [&field] { return field; }, [&field](T value) { field = value; }, to, seconds);
}

/// Makes room for that many at once. More may still run.
void SetTweensCapacity(int tweens, int sequences);

}  // namespace jigsaw::inline engine
