#pragma once

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {

/// One run of the engine: the frame loop, its time, and every `EngineLocal`. Only one exists at a time; the
/// host or a test owns it, and other code reaches it through `Time`, the waits and `OnFramePhase`.
class Runtime {
public:
    /// The clock must outlive it.
    explicit Runtime(const IClock& clock);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Unwinds the waiting tasks, calls the `OnShutdown` callbacks, destroys the locals and joins the
    /// workers.
    ~Runtime();

    static bool Exists();

    /// Throws std::logic_error when none exists.
    static Runtime& Current();

    /// Runs one frame, as long as the clock says the last one took, up to a third of a second.
    void Step();

    /// Moves a manual clock on by one frame and runs it. The workers finish their jobs before and after it,
    /// so runs repeat exactly; the tasks of the jobs given during it still end in the next frame.
    void Step(ManualClock& clock, double seconds = 1.0 / 60);

    /// Hands back to the system the pages of what was freed, on any thread. Threads other than the main one
    /// allocate from heaps of their own, which give pages back only from their top: over a few puzzles
    /// some of them come to hold megabytes each with nothing in use. Call it between pages, not in a
    /// frame at rest.
    static void HandBackFreedPages();

    /// While paused, `Step` runs only the phases that always do, and game time stands still.
    void SetPaused(bool paused);
    bool IsPaused() const;

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace jigsaw::inline engine
