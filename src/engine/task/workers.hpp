#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

bool IsMainThread();

/// Runs the action in the next `Continuations` phase, in the order posted. Any thread may call it. Without
/// a `Runtime` the action is dropped.
void PostToMain(std::function<void()> action);

/// Threads that work off jobs. With one thread, the jobs run in the order given.
///
/// A job captures finished bytes by value and touches nothing else of the game. It is destroyed, and its
/// task ends, on the main thread. Destroying the queue finishes the jobs.
class WorkQueue {
public:
    explicit WorkQueue(int threads = 1);
    ~WorkQueue();

    template <std::invocable Job, class T = std::invoke_result_t<Job>>
    Task<T> Run(Job job) {
        const auto state = std::make_shared<TaskStateOf<T>>();
        Enqueue(state, [job = std::make_shared<Job>(std::move(job)), result = state.get()] {
            if constexpr (std::is_void_v<T>)
                (*job)(), static_cast<void>(result);
            else
                result->value.emplace((*job)());
        });
        return Task<T>(state);
    }

    /// Blocks until every job so far has run, held back or not. Their tasks end in the next frame.
    void Drain();

    /// Drains every queue, unless the workers are held back.
    static void SettleAll();

    /// While set, a job starts only when its queue is drained. It lets a test see a slow disk.
    static void HoldBackAll(bool held);

private:
    struct Threads;

    void Enqueue(std::shared_ptr<TaskState> state, std::function<void()> work);

    std::unique_ptr<Threads> _threads;
};

/// The engine's pool, for jobs whose order does not matter.
WorkQueue& SharedWorkers();

/// Switches to a worker for the job and back to the main thread with its result or failure:
/// `auto picture = co_await RunOnWorker([bytes] { return Decode(bytes); });`
template <std::invocable Job>
auto RunOnWorker(Job job) {
    return SharedWorkers().Run(std::move(job));
}

}  // namespace jigsaw::inline engine
