/*
 * Keeps the running tweens, moves them on once a frame, and holds the table that turns an ease
 * into a curve. A step walks a copy of the list, newest first, gathers the tweens whose last pass
 * has ended, and completes them only after the walk. Stopping and completing both mark a tween as
 * removed and take it off the list before its own callbacks run, so a callback may add or stop
 * tweens.
 */
#include "ui/windows/animations/tweener.hpp"

#include <ranges>
#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline ui {
namespace {

template <std::size_t... Index>
constexpr auto MakeEasings(std::index_sequence<Index...>) {
    // Each index makes a captureless lambda of its own, which converts to a plain function
    // pointer, so entry n is the curve of the ease whose value is n. With b = 10, c = 20, d = 2
    // and t = 1 the ease is evaluated at 0.5; a result of 0.5 gives 20.
    return std::array<Tweener::EaseFunctions::Curve, sizeof...(Index)>{
        [](float t, float b, float c, float d) {
            return b + c * Evaluate(static_cast<Tweener::EaseFunction>(Index), t / d);
        }...};
}

}  // namespace

const std::array<Tweener::EaseFunctions::Curve,
                 static_cast<std::size_t>(Tweener::EaseFunction::OutInBounce) + 1>
    Tweener::EaseFunctions::easings =
        MakeEasings(std::make_index_sequence<static_cast<std::size_t>(EaseFunction::OutInBounce) + 1>());

void TweenerCustomParameters::Describe(Fields<TweenerCustomParameters>& fields) {
    fields("loops", &TweenerCustomParameters::loops);
    fields("reflect", &TweenerCustomParameters::reflect);
}

Tweener& Tweener::Current() {
    return EngineLocal<Tweener>();
}

Tweener::Tweener() : _step(OnFramePhase(FramePhase::Tweens, {this, [this] { Update(Time::DeltaTime()); }})) {}

void Tweener::Remove(const TweenBase& tween) {
    std::erase_if(tweens, [&](const auto& each) { return each.get() == &tween; });
}

void Tweener::Stop(const void* tag, bool ignoreEvents) {
    // All leave the list before any callback runs, since a callback may start a new tween with the same tag.
    TweenList stopped;
    for (const auto& tween : std::views::reverse(tweens)) {
        // A tween whose owner has ended is left out, so its cancel callbacks stay silent; the next
        // step drops it.
        if (tween->HasTag(tag) && !tween->IsAbandoned()) stopped.push_back(tween);
    }
    for (const auto& tween : stopped) {
        tween->removed = true;
        Remove(*tween);
    }
    for (const auto& tween : stopped) tween->Stop(ignoreEvents);
}

void Tweener::Update(float deltaTime) {
    completeList.clear();
    std::erase_if(tweens, [](const auto& tween) { return tween->IsAbandoned(); });
    // Callbacks may add to or erase from `tweens` during the walk, which would invalidate its
    // iterators. A tween added meanwhile is not in the copy and waits for the next step.
    frameTweens.assign(tweens.begin(), tweens.end());
    // A tween stopped by a callback of another is neither stepped nor completed after its cancel.
    for (const auto& tween : std::views::reverse(frameTweens)) {
        if (!tween->removed && !tween->IsAbandoned() && tween->Update(deltaTime))
            completeList.push_back(tween);
    }
    for (const auto& tween : completeList) {
        if (tween->removed || tween->IsAbandoned()) continue;
        tween->removed = true;
        Remove(*tween);
        // One failing completion leaves the others to theirs.
        Guarded([&] { tween->Complete(); });
    }
    completeList.clear();
    // Lets go of the last shared pointers to finished tweens, and with them their payloads and
    // callbacks.
    frameTweens.clear();
}

}  // namespace jigsaw::inline ui
