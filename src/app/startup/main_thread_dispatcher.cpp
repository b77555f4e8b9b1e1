#include "app/startup/main_thread_dispatcher.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline app {
namespace {

Handle<MainThreadDispatcher>& TheInstance() {
    return EngineLocal<Handle<MainThreadDispatcher>>();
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
    if (Exists()) return;
    TheInstance() = this;
    Object().KeepAcrossScenes();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) const {
    PostToMain(std::move(action));
}

void MainThreadDispatcher::EnqueueRoutine(std::function<Task<>()> routine) const {
    Enqueue([routine = std::move(routine)] { routine().Forget(); });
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
