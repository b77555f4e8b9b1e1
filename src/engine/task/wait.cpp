/*
 * Turns conditions, clocks and other tasks into tasks that a coroutine can await. Frame, time and
 * polled waits go into one list for each frame phase, where `Poll` tests them and finishes their
 * states. Finishing runs the waiters on the spot, so new waits may be added while a poll is under
 * way. `WhenAll` and `WhenAny` instead start a small coroutine for each input, and these share one
 * `TaskSource` that the first decisive outcome settles.
 */
#include "engine/task/wait.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {
namespace {

/// Sums of frame times land a hair short of the round figures that callers ask for.
constexpr double TimeTolerance = 1e-6;

/// The waits that are tested in one phase of the frame.
template <FramePhase Phase>
class Waits {
public:
    /// With `untilDropped`, the wait is forgotten as soon as nobody holds its task.
    Task<> Add(std::function<bool()> isDue, CancellationToken token, bool untilDropped = false) {
        const auto state = std::make_shared<TaskStateOf<void>>();
        if (token.IsCancellationRequested()) {
            state->Finish(std::make_exception_ptr(OperationCanceled()));
        } else {
            // Normally `hold` keeps the state alive until the wait is over. With `untilDropped`
            // only the weak pointer is left, so the list does not keep an abandoned wait going.
            _waits.push_back({std::move(isDue), std::move(token), state, untilDropped ? nullptr : state});
        }
        return Task<>(state);
    }

private:
    struct Wait {
        std::function<bool()> isDue;
        CancellationToken token;
        std::weak_ptr<TaskState> state;
        std::shared_ptr<TaskState> hold;
    };

    /// Answers whether the wait is over.
    static bool Test(const Wait& wait) {
        const auto state = wait.state.lock();
        // The task was dropped, so the condition must not be called: what it looks at may have
        // gone too.
        if (!state) return true;
        std::exception_ptr error;
        try {
            // The token comes first, so cancellation wins over a condition that comes true in the
            // same frame. A condition that throws ends its own task and leaves the other waits
            // alone.
            wait.token.ThrowIfCancellationRequested();
            if (!wait.isDue()) return false;
        } catch (...) {
            error = std::current_exception();
        }
        return state->Finish(error);
    }

    // With A, B and C waiting, if B ends and its coroutine begins D, the next poll tests A, C, D.
    // D is not tested in this poll, so a loop that awaits `EndOfFrame` gets one turn a frame.
    // Testing `_waits` in place would let `Add` reallocate it during the walk.
    void Poll() {
        // Waits that begin meanwhile gather in `_waits`, and queue up behind those that are left.
        _polled.swap(_waits);
        std::erase_if(_polled, Test);
        std::ranges::move(_waits, std::back_inserter(_polled));
        _waits.clear();
        _waits.swap(_polled);
    }

    std::vector<Wait> _waits;
    // Empty between polls. The two vectors trade places and keep their capacity.
    std::vector<Wait> _polled;
    // Declared last, so it is set up after both lists and destroyed before them.
    Subscription _poll = OnFramePhase(Phase, {this, &Waits::Poll});
};

using FrameWaits = Waits<FramePhase::Continuations>;

Task<> DelayBy(double (*now)(), double seconds, CancellationToken token) {
    return EngineLocal<FrameWaits>().Add(
        [now, due = now() + seconds - TimeTolerance, frame = Time::FrameCount()] {
            // The frame test makes even a delay of 0 wait: begun in frame 7 its time is already
            // due, but it ends in frame 8 at the earliest.
            return Time::FrameCount() > frame && now() >= due;
        },
        std::move(token));
}

/// Ends once the task has, whatever the outcome.
Task<> Ended(const Task<>& task) {
    if (task.IsCompleted()) return {};
    // This source is given a result even if the task failed, so callers can await it and then read
    // the status themselves.
    TaskSource<> ended;
    task.OnFinished([ended] { ended.TrySetResult(); });
    return ended.GetTask();
}

// Everything is taken by value because the coroutine outlives the call that started it. A failure
// that comes after the source has settled is not read here, so the duty to report it is not taken
// over.
template <class T>
Task<> PassOnFailure(Task<> task, TaskSource<T> source, std::function<void()> onSuccess) {
    co_await Ended(task);
    if (task.Status() == TaskStatus::Succeeded)
        onSuccess();
    else if (source.IsPending())
        source.TrySetException(task.Error());
}

}  // namespace

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

// Counted from the current frame: 3 in frame 10 is due in frame 13. A count of 0 or less is due
// already, but still waits for the next poll.
Task<> DelayFrames(int count, CancellationToken token) {
    return EngineLocal<FrameWaits>().Add(
        [due = Time::FrameCount() + count] { return Time::FrameCount() >= due; }, std::move(token));
}

Task<> EndOfFrame(CancellationToken token) {
    return EngineLocal<Waits<FramePhase::EndOfFrame>>().Add([] { return true; }, std::move(token));
}

Task<> Delay(double seconds, CancellationToken token) {
    return DelayBy(&Time::Now, seconds, std::move(token));
}

Task<> DelayUnscaled(double seconds, CancellationToken token) {
    return DelayBy(&Time::UnscaledNow, seconds, std::move(token));
}

// There is no frame test as in `DelayBy`, so a delay of 0 ends at the next `Background` poll.
Task<> DelayRealtime(double seconds, CancellationToken token) {
    return EngineLocal<Waits<FramePhase::Background>>().Add(
        [due = Time::Realtime() + seconds - TimeTolerance] { return Time::Realtime() >= due; },
        std::move(token));
}

Task<> PolledWait::AsTask() && {
    // A condition that holds now needs no entry in the list, and one that throws here throws to
    // the caller. With a cancelled token it is not called at all, and `Add` returns a cancelled
    // task.
    if (!_token.IsCancellationRequested() && _condition()) return {};
    return EngineLocal<FrameWaits>().Add(std::move(_condition), std::move(_token), /*untilDropped=*/true);
}

PolledWait WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return {std::move(condition), std::move(token)};
}

Task<> WaitUntil(const Owner* owner, std::function<bool()> condition, CancellationToken token) {
    // The lambda captures nothing, since captures would die with the lambda at the end of this
    // statement, while parameters are kept in the coroutine's frame. `owner` must not be null.
    return [](const Owner&, std::function<bool()> condition, CancellationToken token) -> Task<> {
        co_await WaitUntil(std::move(condition), std::move(token));
    }(*owner, std::move(condition), std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    if (tasks.empty()) return {};
    const TaskSource<> all;
    // The count starts at the full size, so inputs that have already ended cannot bring it to 0
    // early. A failed task does not count down; it settles `all` through `PassOnFailure`.
    const auto countDown = [all, left = std::make_shared<std::size_t>(tasks.size())] {
        if (--*left == 0) all.TrySetResult();
    };
    for (Task<>& task : tasks) PassOnFailure(std::move(task), all, countDown).Forget();
    return all.GetTask();
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
    // Thrown straight from the call, not through the returned task.
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    const TaskSource<std::size_t> first;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        PassOnFailure(std::move(tasks[i]), first, [first, i] { first.TrySetResult(i); }).Forget();
    }
    return first.GetTask();
}

Task<> WithCancellation(Task<> task, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const TaskSource<> woken;
    const Subscription registration = token.Register([woken] { woken.TrySetCanceled(); });
    task.OnFinished([woken] { woken.TrySetResult(); });
    // Cancellation throws here. Otherwise the task has ended, well or badly, and `Result` below
    // passes on its failure.
    co_await woken.GetTask();
    task.Result();
}

Task<bool> WasCanceled(Task<> task) {
    co_await Ended(task);
    if (task.Status() == TaskStatus::Canceled) co_return true;
    // Rethrows any other failure, so only cancellation becomes an answer.
    task.Result();
    co_return false;
}

Task<bool> Succeeds(Task<> task) {
    co_await Ended(task);
    task.Forget();
    co_return task.Status() == TaskStatus::Succeeded;
}

}  // namespace jigsaw::inline engine
