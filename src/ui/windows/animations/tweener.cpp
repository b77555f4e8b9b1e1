#include "ui/windows/animations/tweener.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline ui {

void TweenerCustomParameters::Describe(Fields<TweenerCustomParameters>& fields) {
    fields("loops", &TweenerCustomParameters::loops);
    fields("reflect", &TweenerCustomParameters::reflect);
}

struct Tweener::Running {
    Tween tween;
    Lifetime owner;
    /// Through the current way, from 0 to 1. It may pass either end by one step.
    float timer = 0;
    float direction = 1;
    bool ended = false;

    bool IsOver() const { return ended || owner.HasEnded(); }

    /// Answers whether the last pass has ended.
    bool Update(float deltaTime) {
        tween.delay -= deltaTime;
        const bool waitsForFrame = tween.delayFrame > 0;
        if (waitsForFrame) --tween.delayFrame;
        if (waitsForFrame || tween.delay > 0) {
            Report(tween.from);
            return false;
        }

        timer = tween.duration > 0 ? timer + deltaTime / tween.duration * direction : direction;
        if (!Report(Interpolate(tween.from, tween.to, Clamp01(Evaluate(tween.ease, timer)))))
            return timer >= 1;

        if (direction > 0 && timer >= 1) {
            if (tween.repeat.reflect) {
                direction = -1;
                return false;
            }
            timer = 0;
            return EndPass();
        }
        if (direction < 0 && timer <= 0) {
            direction = 1;
            return EndPass();
        }
        return false;
    }

    bool Report(float value) const {
        return Guarded([&] { tween.onUpdate(value); });
    }

    bool EndPass() {
        return tween.repeat.loops != TweenerCustomParameters::Endless && --tween.repeat.loops <= 0;
    }
};

Tweener& Tweener::Current() {
    return EngineLocal<Tweener>();
}

Tweener::Tweener() : _step(OnFramePhase(FramePhase::Tweens, {this, [this] { Update(Time::DeltaTime()); }})) {}

void Tweener::Add(const Owner* owner, Tween tween) {
    _tweens.push_back(std::make_shared<Running>(std::move(tween), owner->GetLifetime()));
}

void Tweener::Stop(const void* tag, bool ignoreEvents) {
    // All end before any callback runs, since a callback may start a new tween with the same tag.
    RunningList stopped;
    for (const auto& running : std::views::reverse(_tweens)) {
        if (running->tween.tag != tag || running->IsOver()) continue;
        running->ended = true;
        stopped.push_back(running);
    }
    if (ignoreEvents) return;
    for (const auto& running : stopped) {
        if (running->timer < 1) running->tween.onCancel();
    }
}

void Tweener::Update(float deltaTime) {
    _frameTweens.assign(_tweens.rbegin(), _tweens.rend());
    for (const auto& running : _frameTweens) {
        if (!running->IsOver() && running->Update(deltaTime)) _completeList.push_back(running);
    }
    for (const auto& running : _completeList) {
        if (running->IsOver()) continue;
        running->ended = true;
        Guarded([&] { running->tween.onComplete(); });
    }
    std::erase_if(_tweens, [](const auto& running) { return running->IsOver(); });
    _completeList.clear();
    _frameTweens.clear();
}

}  // namespace jigsaw::inline ui
