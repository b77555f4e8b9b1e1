/*
 * Turns waits into callbacks, and counts finished items to run a sequence. Each wait makes a
 * cancellation source, starts a detached coroutine with a token from it and returns the source. A
 * sequence keeps its progress in one shared `SequenceRun`, which `RunSequence` starts and the
 * items' `done` callbacks carry on.
 */
#include "ui/windows/utilities/routine_host.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline ui {
namespace {

Task<> CallAfter(Task<> wait, Callback<> callback) {
    // A wait that throws leaves the coroutine at this line, so the callback is skipped.
    co_await wait;
    callback();
}

Task<> Until(std::function<bool()> condition, CancellationToken token) {
    co_await WaitUntil(std::move(condition), std::move(token));
}

/// Lives for as long as an item holds its `done`.
struct SequenceRun : std::enable_shared_from_this<SequenceRun> {
    Callback<> callback;
    std::function<void(std::size_t, const Callback<>&)> start;
    std::size_t count = 0;
    bool waitPrevious = false;
    std::size_t done = 0;

    void Start(std::size_t index) {
        start(index, [self = shared_from_this()] { self->OnItemDone(); });
    }

    void OnItemDone() {
        // With three items and `waitPrevious`, the first `done` makes this 1 and starts index 1;
        // the third makes it 3 and calls back.
        if (++done == count) {
            callback();
        } else if (waitPrevious && done < count) {
            Start(done);
        }
    }
};

}  // namespace

RoutineHost::Routine RoutineHost::WaitFrames(int frames, Callback<> callback) {
    Routine routine;
    CallAfter(frames > 0 ? DelayFrames(frames, routine.Token()) : Task<>(), std::move(callback)).Forget();
    return routine;
}

RoutineHost::Routine RoutineHost::WaitTime(double seconds, Callback<> callback) {
    Routine routine;
    CallAfter(DelayUnscaled(seconds, routine.Token()), std::move(callback)).Forget();
    return routine;
}

RoutineHost::Routine RoutineHost::Wait(std::function<bool()> waitFor, Callback<> callback) {
    Routine routine;
    CallAfter(Until(std::move(waitFor), routine.Token()), std::move(callback)).Forget();
    return routine;
}

void RoutineHost::LogIterationFailure(std::string_view message, std::string_view items) {
    Log::Warning(fmt::format("Exception caught while iterating the collection: {}\n{}", message, items));
}

void RoutineHost::RunSequence(Callback<> callback, std::size_t count, StartItem start, bool waitPrevious) {
    // No item means no `done`, so nothing later would call back.
    if (count == 0) return callback();
    const auto run = std::make_shared<SequenceRun>();
    run->callback = std::move(callback);
    run->start = std::move(start);
    run->count = count;
    run->waitPrevious = waitPrevious;
    // When waiting, only index 0 starts here; `OnItemDone` starts the rest.
    for (std::size_t i = 0; i < (waitPrevious ? 1 : count) && run->done < count; ++i) run->Start(i);
}

}  // namespace jigsaw::inline ui
