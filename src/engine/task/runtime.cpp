#include "engine/task/runtime.hpp"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline engine {
namespace {

/// Blocks from this size on get pages of their own, which go back to the system when freed.
constexpr int MappedFrom = 256 * 1024;

/// After a hitch the game slows down rather than jumps.
constexpr double LongestFrame = 1.0 / 3;

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::Cleanup) + 1;

constexpr bool RunsWhilePaused(FramePhase phase) {
    using enum FramePhase;
    return phase == Input || phase == Background || phase == Layout || phase == Render || phase == Cleanup;
}

double Seconds(std::int64_t ticks) {
    return static_cast<double>(ticks) / IClock::TicksPerSecond;
}

}  // namespace

struct Runtime::State {
    Runtime& runtime;
    const IClock& clock;
    std::int64_t startTicks = clock.MonotonicTicks();
    std::int64_t frameTicks = startTicks;

    bool isPaused = false;
    std::int64_t frameCount = 0;
    float scale = 1;
    double delta = 0;
    double unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;

    std::array<Event<>, PhaseCount> phases;
    Owner running;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    EngineLocals locals;

    std::vector<std::function<void()>> TakePosted() {
        const std::scoped_lock lock(postedMutex);
        return std::exchange(posted, {});
    }

    void AdvanceTime() {
        const std::int64_t ticks = clock.MonotonicTicks();
        const double elapsed = Seconds(ticks - std::exchange(frameTicks, ticks));
        unscaledDelta = isPaused ? 0 : std::min(elapsed, LongestFrame);
        delta = unscaledDelta * scale;
        unscaledNow += unscaledDelta;
        now += delta;
        if (!isPaused) ++frameCount;
    }
};

namespace {

std::atomic<Runtime::State*> current = nullptr;

Runtime::State& CurrentState() {
    if (Runtime::State* state = current) return *state;
    throw std::logic_error("No Runtime exists");
}

}  // namespace

Runtime::Runtime(const IClock& clock) : _state(new State{*this, clock}) {
    current = _state.get();
    Log::ForgetCauses();
    SetCurrentClock(&clock);
    // A puzzle's picture and mask take tens of megabytes each, and the next puzzle's are seldom of the same
    // sizes. Left to itself, the allocator raises its bar for mapping a block of its own to the largest
    // block freed, so that from then on pictures come from the heap, which keeps their pages when they
    // are freed and grows with each new mix of sizes. A fixed bar hands them back to the system.
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
}

Runtime::~Runtime() {
    WorkQueue::HoldBackAll(false);
    TaskState::AbandonAll();
    _state->running.EndLifetime();

    // Tearing down can start tasks, post actions and make locals anew; none of that runs any more.
    bool anyLeft = true;
    while (anyLeft) {
        anyLeft = TaskState::AbandonAll();
        WorkQueue::SettleAll();
        anyLeft |= !_state->TakePosted().empty();
        for (Event<>& phase : _state->phases) phase.Clear();
        _state->locals.Clear();
        anyLeft |= TaskState::AbandonAll();
        anyLeft |= !_state->TakePosted().empty();
    }
    SetCurrentClock(nullptr);
    current = nullptr;
}

void Runtime::HandBackFreedPages() {
    malloc_trim(0);
}

bool Runtime::Exists() {
    return current != nullptr;
}

Runtime& Runtime::Current() {
    return CurrentState().runtime;
}

void Runtime::Step() {
    State& state = *_state;
    state.AdvanceTime();
    for (std::size_t i = 0; i < PhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        if (state.isPaused && !RunsWhilePaused(phase)) continue;
        if (phase == FramePhase::Continuations) {
            for (const auto& action : state.TakePosted()) Guarded(action);
        }
        state.phases[i]();
    }
}

void Runtime::Step(ManualClock& clock, double seconds) {
    WorkQueue::SettleAll();
    clock.Advance(seconds);
    Step();
    // Whoever looks at the disk between frames sees the jobs of this one done, however busy the machine.
    WorkQueue::SettleAll();
}

void Runtime::SetPaused(bool paused) {
    // The time spent away is no part of the first frame back.
    if (std::exchange(_state->isPaused, paused) && !paused)
        _state->frameTicks = _state->clock.MonotonicTicks();
}

bool Runtime::IsPaused() const {
    return _state->isPaused;
}

Subscription OnFramePhase(FramePhase phase, Callback<> callback) {
    return CurrentState().phases[static_cast<std::size_t>(phase)].Subscribe(
        [callback = std::move(callback)] { Guarded(callback); });
}

Subscription OnShutdown(Callback<> callback) {
    const Lifetime& running = CurrentState().running.GetLifetime();
    return running.HasEnded() ? Subscription() : running.OnEnded(std::move(callback));
}

void PostToMain(std::function<void()> action) {
    if (Runtime::State* state = current) {
        const std::scoped_lock lock(state->postedMutex);
        state->posted.push_back(std::move(action));
    }
}

float Time::DeltaTime() {
    return static_cast<float>(CurrentState().delta);
}

float Time::UnscaledDeltaTime() {
    return static_cast<float>(CurrentState().unscaledDelta);
}

double Time::Now() {
    return CurrentState().now;
}

double Time::UnscaledNow() {
    return CurrentState().unscaledNow;
}

double Time::Realtime() {
    return Seconds(CurrentClock().MonotonicTicks() - CurrentState().startTicks);
}

std::int64_t Time::FrameCount() {
    return CurrentState().frameCount;
}

float Time::Scale() {
    return CurrentState().scale;
}

void Time::SetScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("The time scale must be 0 or more");
    CurrentState().scale = scale;
}

}  // namespace jigsaw::inline engine
