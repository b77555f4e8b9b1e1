#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/tween/ease.hpp"

namespace jigsaw::inline ui {

/// How a tween repeats.
struct TweenerCustomParameters {
    static constexpr int Endless = -1;
    static void Describe(Fields<TweenerCustomParameters>& fields);

    /// 0 is one pass as well.
    int loops = 0;
    /// Each pass goes to the end and back.
    bool reflect = false;
};

/// Runs the transitions of window objects, in scaled time. Unlike the engine's tweens, these hold their start
/// value while they wait, never overshoot, and report being stopped.
class Tweener final : public Owner {
public:
    using EaseFunction = jigsaw::Ease;

    /// The curves by `EaseFunction`: the value at `t` of a change from `b` by `c` over `d`.
    struct EaseFunctions {
        using Curve = float (*)(float t, float b, float c, float d);

        static Curve GetEase(EaseFunction function) { return easings.at(static_cast<std::size_t>(function)); }

        static const std::array<Curve, static_cast<std::size_t>(EaseFunction::OutInBounce) + 1> easings;
    };

    /// What the tweener steps, stops and completes.
    class ITween {
    public:
        virtual ~ITween() = default;

        /// True when the last pass has ended.
        virtual bool Update(float dt) = 0;
        /// By identity.
        virtual bool HasTag(const void* tag) const = 0;
        /// Tells the cancel callbacks, unless `ignoreEvents`, while the pass has not reached its end.
        virtual void Stop(bool ignoreEvents) = 0;
        virtual void Complete() = 0;
    };

    /// For tools that look at the running tweens.
    class ITweenInternal {
    public:
        virtual ~ITweenInternal() = default;

        virtual const void* GetTag() const = 0;
        virtual float GetTimer() const = 0;
        virtual float GetDelay() const = 0;
        virtual float GetDuration() const = 0;
        virtual float GetFrom() const = 0;
        virtual float GetTo() const = 0;
        virtual int GetDelayFrame() const = 0;
    };

    template <class T>
    class Tween;

    /// Steps by itself, once a frame.
    static Tweener& Current();

    Tweener();

    /// Animates from `from` to `to` over `duration` seconds, handing `obj` to each callback. It first moves
    /// in the next step; the calls that follow set it up.
    template <class T>
    Tween<T>& Add(T obj, float duration, float from, float to);

    /// Ends the tweens with that tag where they stand, the newest first.
    void Stop(const void* tag, bool ignoreEvents = false);

    void Update(float deltaTime);

private:
    class TweenBase : public ITween, public ITweenInternal {
    public:
        /// An owner that has ended takes the tween with it, silently.
        bool IsAbandoned() const { return _owner && _owner->HasEnded(); }
        /// Taken from the list: the walk that is under way passes it by.
        bool removed = false;

    protected:
        std::optional<Lifetime> _owner;
    };

    using TweenList = std::vector<std::shared_ptr<TweenBase>>;

    void Remove(const TweenBase& tween);

    TweenList tweens;
    // Kept between steps for their capacity.
    TweenList frameTweens;
    TweenList completeList;
    Subscription _step;
};

template <class T>
class Tweener::Tween final : public TweenBase {
public:
    Tween(Tweener& owner, T payload, float duration, float from, float to)
        : tweener(owner), obj(std::move(payload)), duration(duration), from(from), to(to) {}

    Tween& Loop(int count) {
        loops = count;
        return *this;
    }
    Tween& Reflect() {
        reflect = true;
        return *this;
    }
    Tween& Tag(const void* value) {
        tag = value;
        return *this;
    }
    /// In seconds; it replaces the delay set before.
    Tween& Delay(float seconds) {
        delay = seconds;
        return *this;
    }
    Tween& DelayFrame(int frames) {
        delayFrame = frames;
        return *this;
    }
    Tween& Ease(EaseFunction function) {
        easeFunction = function;
        return *this;
    }
    Tween& OnComplete(std::function<void(T&)> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onCompleteParameterless = std::move(callback);
        return *this;
    }
    Tween& OnCancel(std::function<void(T&)> callback) {
        onCancel = std::move(callback);
        return *this;
    }
    Tween& OnCancel(std::function<void()> callback) {
        onCancelParameterless = std::move(callback);
        return *this;
    }
    Tween& OnUpdate(std::function<void(T&, float)> callback) {
        onUpdate = std::move(callback);
        return *this;
    }
    Tween& SetValue(float timerValue, float directionValue) {
        timer = timerValue;
        direction = directionValue;
        return *this;
    }
    /// The callbacks reach into `owner`: once it ends, the tween ends too, with none of them.
    Tween& OwnedBy(const Owner* owner) {
        _owner = owner->GetLifetime();
        return *this;
    }

    float GetDirection() const { return direction; }

    bool Update(float dt) override {
        delay -= dt;
        const int framesBefore = delayFrame--;
        if (delay > 0 || std::isnan(delay) || framesBefore > 0) {
            if (onUpdate) Guarded([&] { onUpdate(obj, from); });
            return false;
        }

        if (duration > 0 || std::isnan(duration))
            timer += dt / duration * direction;
        else
            timer = direction;

        if (onUpdate) {
            const bool reported = Guarded([&] {
                const float value = EaseFunctions::GetEase(easeFunction)(timer, from, to - from, 1);
                onUpdate(obj, std::clamp(value, std::min(from, to), std::max(from, to)));
            });
            if (!reported) return timer >= 1;
        }

        if (timer >= 1) {
            if (reflect) {
                direction = -1;
                return false;
            }
            timer = 0;
            if (loops == TweenerCustomParameters::Endless) return false;
            return --loops == 0;
        }
        // Only a backward pass ends at the start: a step of no time at the start of a forward one is none.
        if (timer <= 0 && direction < 0) {
            if (loops != TweenerCustomParameters::Endless && --loops == 0) return true;
            if (reflect) direction = 1;
        }
        return false;
    }

    bool HasTag(const void* value) const override { return tag == value; }

    void Stop(bool ignoreEvents) override {
        if (!ignoreEvents && timer < 1) {
            if (onCancel) onCancel(obj);
            if (onCancelParameterless) onCancelParameterless();
        }
        Reset();
    }

    void Complete() override {
        if (onComplete) onComplete(obj);
        if (onCompleteParameterless) onCompleteParameterless();
        Reset();
    }

    const void* GetTag() const override { return tag; }
    float GetTimer() const override { return timer; }
    float GetDelay() const override { return delay; }
    float GetDuration() const override { return duration; }
    float GetFrom() const override { return from; }
    float GetTo() const override { return to; }
    int GetDelayFrame() const override { return delayFrame; }

private:
    /// Back to a single pass without waiting, at the end the tween was heading for.
    void Reset() {
        delayFrame = 0;
        reflect = false;
        delay = 0;
        loops = 1;
        timer = direction;
    }

    Tweener& tweener;
    T obj;
    /// Of one pass, in seconds.
    float duration;
    float from;
    float to;
    const void* tag = nullptr;
    /// Still to wait, in seconds.
    float delay = 0;
    /// Passes still to play; `TweenerCustomParameters::Endless` for no end.
    int loops = 1;
    /// One loop goes to the end and back.
    bool reflect = false;
    std::function<void(T&)> onComplete;
    std::function<void()> onCompleteParameterless;
    std::function<void(T&, float)> onUpdate;
    std::function<void(T&)> onCancel;
    std::function<void()> onCancelParameterless;
    /// Through the current pass, from 0 to 1. It may pass either end by one step.
    float timer = 0;
    float direction = 1;
    EaseFunction easeFunction = EaseFunction::Linear;
    /// Still to wait, in frames.
    int delayFrame = 0;
};

template <class T>
Tweener::Tween<T>& Tweener::Add(T obj, float duration, float from, float to) {
    auto tween = std::make_shared<Tween<T>>(*this, std::move(obj), duration, from, to);
    Tween<T>& added = *tween;
    tweens.push_back(std::move(tween));
    return added;
}

}  // namespace jigsaw::inline ui
