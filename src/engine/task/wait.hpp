#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/task/task.hpp"
#include "engine/task/time.hpp"

// What a task can wait for. Waits that fall due in the same frame resume in the order in which they began.
// A cancelled token ends a wait with `OperationCanceled`: at once if it came cancelled, else within a frame.
namespace jigsaw::inline engine {

/// Until the `Continuations` phase of the next frame, or of the `count`th from now.
Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrames(int count, CancellationToken token = {});

/// Until the next `EndOfFrame` phase: this frame's, unless that has begun.
Task<> EndOfFrame(CancellationToken token = {});

/// For seconds of scaled or of unscaled game time, and at least until the next frame.
Task<> Delay(double seconds, CancellationToken token = {});
Task<> DelayUnscaled(double seconds, CancellationToken token = {});

/// For seconds by the clock. This one also ends while the game is paused, which is what stand-ins need.
Task<> DelayRealtime(double seconds, CancellationToken token = {});

/// A wait on a condition that may look at a coroutine's locals and object. To keep that safe it can only be
/// awaited on the spot.
class [[nodiscard]] PolledWait {
public:
    PolledWait(std::function<bool()> condition, CancellationToken token)
        : _condition(std::move(condition)), _token(std::move(token)) {}
    PolledWait(const PolledWait&) = delete;

    Task<> AsTask() &&;

private:
    std::function<bool()> _condition;
    CancellationToken _token;
};

/// Until the condition holds. It is tested at once and then every frame, without allocating.
PolledWait WaitUntil(std::function<bool()> condition, CancellationToken token = {});

/// The same as a task that can be kept or returned. It is cancelled when the owner dies.
Task<> WaitUntil(const Owner* owner, std::function<bool()> condition, CancellationToken token = {});

/// Until all have succeeded, or the first has failed. At once for none.
Task<> WhenAll(std::vector<Task<>> tasks);

/// The same with their results, in the order given.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    co_await WhenAll(std::vector<Task<>>(tasks.begin(), tasks.end()));
    std::vector<T> results;
    for (const Task<T>& task : tasks) results.push_back(task.Result());
    co_return results;
}

/// The index of the first to end, or its failure. The others run on.
Task<std::size_t> WhenAny(std::vector<Task<>> tasks);

/// Until the task ends or the token is cancelled; the task itself runs on.
Task<> WithCancellation(Task<> task, CancellationToken token);

template <class T>
    requires(!std::is_void_v<T>)
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    co_await WithCancellation(Task<>(task), token);
    co_return task.Result();
}

/// Turns cancellation into an answer: `if (co_await WasCanceled(Delay(1, token))) co_return;`
Task<bool> WasCanceled(Task<> task);

/// The same for a task with a result: none when it was cancelled.
template <class T>
Task<std::optional<T>> UnlessCanceled(Task<T> task) {
    if (co_await WasCanceled(task)) co_return std::nullopt;
    co_return task.Result();
}

/// Awaits the task and logs its failure, as `Guarded` does for a call. Answers whether it succeeded.
Task<bool> Succeeds(Task<> task);

}  // namespace jigsaw::inline engine
