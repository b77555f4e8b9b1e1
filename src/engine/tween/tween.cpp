/*
 * Plays animations frame by frame. One player per engine holds the states, while the handles given
 * out refer to them weakly, so a state goes once it has ended and been dropped from the list. In
 * each frame the player adds the elapsed time to a state, which turns it into eased progress and
 * passes that to its function or spreads it over its steps. Steps leave the player's list and live
 * on in their sequence, whose clock drives them.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {

/// One animation: a single value with `apply`, or a sequence of `steps`.
class TweenState {
public:
    Lifetime owner;
    std::function<void(float)> apply;
    std::vector<std::shared_ptr<TweenState>> steps;
    Callback<> onComplete;
    const void* target = nullptr;
    Ease ease = Ease::OutQuad;
    double duration = 0;
    double delay = 0;
    // Counts the current pass too, so 1 means the last one. Forever is not counted down.
    int passesLeft = 1;
    bool unscaled = false;
    bool isStep = false;

    bool IsPlaying() const { return !_ended && !owner.HasEnded(); }
    bool HasEnded() const { return _ended; }

    void Advance() {
        // The death of the owner stops the playing at once, but only this call ends the tween and
        // releases its waiters.
        if (!IsPlaying()) return End();
        // The frame that made it shows its start: that frame's time had passed before.
        if (Time::FrameCount() != _madeInFrame)
            _time += unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        PlayGuarded();
    }

    // Jumps to the end of a last pass, which also brings an endless tween to its end.
    void Complete() {
        if (!IsPlaying()) return End();
        passesLeft = 1;
        _time = delay + duration;
        PlayGuarded();
    }

    void End() {
        if (std::exchange(_ended, true)) return;
        for (const auto& step : steps) step->End();
        if (_end) _end->TrySetResult();
    }

    Task<> Ending() {
        if (_ended) return {};
        if (!_end) _end.emplace();
        return _end->GetTask();
    }

private:
    /// Frame times are floats, whose sum must not miss a round duration by a frame.
    static constexpr double Slack = 1e-5;

    void PlayGuarded() {
        // A callback that completes its own tween leaves that to the next frame.
        if (std::exchange(_inPlay, true)) return;
        if (!Guarded([this] { Play(); })) End();
        _inPlay = false;
    }

    void Play() {
        // Each turn shows the end of one pass. The delay stays in the time, so it counts once:
        // with delay 0.5, duration 1, three passes and time 2.7, two ends are shown, 0.7 remains,
        // and the last pass stands at 0.2.
        while (_time + Slack >= delay + duration) {
            Show(duration);
            if (!IsPlaying()) return;
            if (passesLeft == 1) return Finish();

            _time -= duration;
            Rewind();
            if (passesLeft == Tween::Forever) {
                // Skips the passes that a long frame missed: with duration 1 and no delay, 3.5
                // shows one end and goes on at 0.5. The slack can leave the time just short of the
                // delay, hence the lower bound.
                _time = delay + (duration > 0 ? std::fmod(std::max(_time - delay, 0.0), duration) : 0);
                break;
            }
            --passesLeft;
        }
        // Nothing is shown during the delay, so a start value read at the first call is read after
        // it.
        if (_time >= delay && _time + Slack < delay + duration) Show(_time - delay);
    }

    void Finish() {
        // Already over to its callback, which may start its successor; its waiters go on after that.
        const auto end = std::exchange(_end, std::nullopt);
        End();
        Guarded([this] { onComplete(); });
        if (end) end->TrySetResult();
    }

    /// Puts everything where it is that far into a pass.
    void Show(double time) {
        // Rounding to float could give 1 just before the end, and delayed calls take 1 as their
        // signal.
        constexpr float AlmostDone = 1 - 1e-7f;
        const float progress =
            time >= duration ? 1 : Evaluate(ease, std::min(static_cast<float>(time / duration), AlmostDone));
        if (apply) return apply(progress);

        const double now = progress * duration + Slack;
        // Steps are passed in order and not revisited before a rewind, even if the ease swings
        // back. With steps of 1 and 2 seconds, the second delayed by 0.5, time 2 ends the first
        // and shows the second at 0.5. A killed step still takes up its time.
        while (_nextStep < steps.size() && IsPlaying()) {
            TweenState& step = *steps[_nextStep];
            const double start = _nextStepStart + step.delay;
            if (now < start) return;
            if (now < start + step.duration) {
                if (step.IsPlaying()) step.Show(now - start);
                return;
            }
            ++_nextStep;
            _nextStepStart = start + step.duration;
            if (step.IsPlaying()) step.Show(step.duration);
            // The step is not ended here, so that the next pass can play it again.
            if (step.IsPlaying()) step.onComplete();
        }
    }

    void Rewind() {
        _nextStep = 0;
        _nextStepStart = 0;
        for (const auto& step : steps) step->Rewind();
    }

    std::int64_t _madeInFrame = Time::FrameCount();
    /// The delay, and the time into the current pass.
    double _time = 0;
    std::size_t _nextStep = 0;
    // Where the step before ended, without the next one's own delay.
    double _nextStepStart = 0;
    bool _inPlay = false;
    bool _ended = false;
    std::optional<TaskSource<>> _end;
};

namespace {

/// Owns the running tweens, and advances them in the order in which they were made.
class TweenPlayer final : public Owner {
public:
    std::shared_ptr<TweenState> Add(const Owner* owner) {
        auto state = std::make_shared<TweenState>();
        state->owner = owner->GetLifetime();
        return _tweens.emplace_back(std::move(state));
    }

    void Reserve(int count) { _tweens.reserve(count); }

    void KillAll(const void* target) {
        for (std::size_t i = 0; i < _tweens.size(); ++i) {
            if (_tweens[i]->target == target) _tweens[i]->End();
        }
    }

private:
    void Advance() {
        // Callbacks may add tweens and so move the list, hence the index. The fixed count leaves
        // new ones to the next frame.
        for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
            if (!_tweens[i]->isStep) _tweens[i]->Advance();
        }

        // Freed only once the list is whole again, since what a callback holds may start tweens as it dies.
        std::vector<std::shared_ptr<TweenState>> dropped;
        std::erase_if(_tweens, [&](const auto& tween) {
            const bool drops = tween->HasEnded() || tween->isStep;
            if (drops) dropped.push_back(tween);
            return drops;
        });
    }

    std::vector<std::shared_ptr<TweenState>> _tweens;
    // Declared after the list, so it is destroyed before it.
    Subscription _phase = OnFramePhase(FramePhase::Tweens, {this, &TweenPlayer::Advance});
};

Task<> AwaitOrKill(Tween tween, Task<> ending, CancellationToken token) {
    // Killing the tween completes the awaited task, and the check after it then reports the
    // cancellation.
    const Subscription cancellation = token.Register([tween] { tween.Kill(); });
    co_await ending;
    token.ThrowIfCancellationRequested();
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (const auto state = _state.lock()) state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (const auto state = _state.lock()) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetLoops(int passes) const {
    // Any negative number means endless, and 0 becomes 1.
    if (const auto state = _state.lock()) state->passesLeft = passes < 0 ? Forever : std::max(passes, 1);
    return *this;
}

Tween Tween::SetUnscaled() const {
    if (const auto state = _state.lock()) state->unscaled = true;
    return *this;
}

Tween Tween::SetExclusive(const void* target) const {
    if (const auto state = _state.lock()) {
        // Cleared first, so that giving a tween its own address again does not kill it.
        state->target = nullptr;
        EngineLocal<TweenPlayer>().KillAll(target);
        state->target = target;
    }
    return *this;
}

Tween Tween::OnComplete(Callback<> callback) const {
    // Replaces an earlier callback.
    if (const auto state = _state.lock()) state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsPlaying() const {
    const auto state = _state.lock();
    return state && state->IsPlaying();
}

void Tween::Kill() const {
    if (const auto state = _state.lock()) state->End();
}

void Tween::Complete() const {
    if (const auto state = _state.lock()) state->Complete();
}

Task<> Tween::AsTask(CancellationToken token) const {
    const auto state = _state.lock();
    return AwaitOrKill(*this, state ? state->Ending() : Task<>(), std::move(token));
}

Sequence::Sequence(const Owner* owner) : Tween(EngineLocal<TweenPlayer>().Add(owner)) {
    SetEase(Ease::Linear);
}

Sequence Sequence::Append(const Tween& tween) const {
    const auto sequence = _state.lock();
    const auto step = tween._state.lock();
    if (sequence && step) {
        step->isStep = true;
        // Summed now, so the step's delay must be set before it is appended.
        sequence->duration += step->delay + step->duration;
        sequence->steps.push_back(step);
    } else {
        // If the sequence is gone, the tween would otherwise play on its own.
        tween.Kill();
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // The player is the owner here, so the step ends with its sequence.
    return Append(TweenProgress(&EngineLocal<TweenPlayer>(), seconds, [](float) {}));
}

Sequence Sequence::AppendCallback(Callback<> callback) const {
    // A step without duration goes straight to progress 1, once in each pass.
    return Append(DelayedCall(&EngineLocal<TweenPlayer>(), 0, std::move(callback)));
}

Tween TweenProgress(const Owner* owner, float seconds, std::function<void(float)> apply) {
    const auto state = EngineLocal<TweenPlayer>().Add(owner);
    // With 0 seconds the first value shown is already 1.
    state->duration = std::max(seconds, 0.0f);
    state->apply = std::move(apply);
    return Tween(state);
}

void SetTweensCapacity(int tweens, int sequences) {
    // Both kinds share one list.
    EngineLocal<TweenPlayer>().Reserve(tweens + sequences);
}

Tween DelayedCall(const Owner* owner, float seconds, Callback<> callback) {
    // Called from the progress rather than on completion, so it repeats with each pass and leaves
    // OnComplete free.
    const auto call = [callback = std::move(callback)](float progress) {
        if (progress == 1) callback();
    };
    return TweenProgress(owner, seconds, call).SetEase(Ease::Linear).SetUnscaled();
}

}  // namespace jigsaw::inline engine
