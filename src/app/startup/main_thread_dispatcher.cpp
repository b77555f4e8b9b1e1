#include "app/startup/main_thread_dispatcher.hpp"

#include <deque>
#include <mutex>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {

/// The lock is held while the actions run, so an action that enqueues more on the main thread does not wait
/// for itself, and what it adds runs in the same update.
struct MainThreadDispatcher::ExecutionQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void()>> actions;
};

namespace {

Handle<MainThreadDispatcher>& TheInstance() {
    return EngineLocal<Handle<MainThreadDispatcher>>();
}

std::shared_ptr<MainThreadDispatcher::ExecutionQueue>& TheQueue() {
    auto& queue = EngineLocal<std::shared_ptr<MainThreadDispatcher::ExecutionQueue>>();
    if (!queue) queue = std::make_shared<MainThreadDispatcher::ExecutionQueue>();
    return queue;
}

/// Runs the action, and ends a frame later.
Task<> RunAction(std::function<void()> action) {
    action();
    co_await NextFrame();
}

}  // namespace

JIGSAW_TYPE(MainThreadDispatcher);

bool MainThreadDispatcher::Exists() {
    return static_cast<bool>(TheInstance());
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (!Exists())
        throw NullError("The main-thread dispatcher could not be found: add its object to the scene");
    return *TheInstance();
}

void MainThreadDispatcher::OnAwake() {
    _executionQueue = TheQueue();
    if (Exists()) return;
    TheInstance() = this;
    Object().KeepAcrossScenes();
}

void MainThreadDispatcher::OnUpdate() {
    // An action that throws ends this update's run; the rest wait for the next.
    const std::scoped_lock lock(_executionQueue->lock);
    while (!_executionQueue->actions.empty()) {
        const std::function<void()> action = std::move(_executionQueue->actions.front());
        _executionQueue->actions.pop_front();
        action();
    }
}

void MainThreadDispatcher::EnqueueRoutine(std::function<Task<>()> routine) const {
    const std::scoped_lock lock(_executionQueue->lock);
    _executionQueue->actions.push_back([routine = std::move(routine)] { routine().Forget(); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) const {
    EnqueueRoutine([action = std::move(action)] { return RunAction(action); });
}

Task<> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) const {
    const TaskSource<> done;
    Enqueue([done, action = std::move(action)] {
        try {
            action();
            done.TrySetResult();
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    });
    return done.GetTask();
}

}  // namespace jigsaw::inline app
