#pragma once

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

/// The scene's face of `PostToMain`. The first to wake becomes the instance, and is kept across scenes.
class MainThreadDispatcher final : public Component {
public:
    static bool Exists();

    /// Throws `NullError` when there is none.
    static MainThreadDispatcher& Instance();

    /// From any thread: runs the action on the main thread in the next frame, in the order given.
    void Enqueue(std::function<void()> action) const;

    /// The same for a routine, which is started and left to run.
    void EnqueueRoutine(std::function<Task<>()> routine) const;

    /// Ends when the action has run, with its failure if it throws. Await it on the main thread.
    Task<> EnqueueAsync(std::function<void()> action) const;

private:
    void OnAwake() override;
};

}  // namespace jigsaw::inline app
