#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/component.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

/// Hands work from other threads to the main thread. The queue is the running game's one, kept across scenes
/// and filled from any thread; a dispatcher empties it in its update. The first to wake becomes the instance,
/// and is kept across scenes.
class MainThreadDispatcher final : public Component {
public:
    static bool Exists();

    /// Throws `NullError` when there is none.
    static MainThreadDispatcher& Instance();

    /// From any thread: runs the action on the main thread in the next update, in the order given.
    void Enqueue(std::function<void()> action) const;

    /// The same for a routine, which is started in that update and left to run.
    template <class Routine>
        requires std::same_as<std::invoke_result_t<Routine&>, Task<>>
    void Enqueue(Routine routine) const {
        EnqueueRoutine(std::function<Task<>()>(std::move(routine)));
    }

    /// Ends when the action has run, with its failure if it throws. Await it on the main thread.
    Task<> EnqueueAsync(std::function<void()> action) const;

    struct ExecutionQueue;

private:
    void EnqueueRoutine(std::function<Task<>()> routine) const;

    void OnAwake() override;
    void OnUpdate() override;

    std::shared_ptr<ExecutionQueue> _executionQueue;
};

}  // namespace jigsaw::inline app
