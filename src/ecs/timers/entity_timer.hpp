// Timers that are entities and count their world's time. Requests drive them; signals, each present for one
// frame, report on them.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct MarkerTimer {
    MarkerTimer() = default;
    MarkerTimer(float timeoutSec, bool loop) : TimeoutSec(timeoutSec), Loop(loop) {}

    float ElapsedPercentage = 0;  ///< From 0 to 1.
    float ElapsedTimeSec = 0;
    float TimeoutSec = 0;
    bool Loop = false;  ///< Starts from zero in the frame after each timeout; the overshoot is dropped.
};

struct ComponentTimerActive {};

struct SignalTimerTick {};
struct SignalTimerValueChanged {};
struct SignalTimerFinished {};

/// Pauses or resumes.
struct RequestSetActiveTimer {
    EcsEntity Entity;
    bool Value = false;
};

/// Stops at the end or at zero. It wins over a restart in the same frame.
struct RequestStopTimer {
    EcsEntity Entity;
    bool TimerFinished = false;
};

struct RequestRestartTimer {
    EcsEntity Entity;
};

struct ExtensionsEntityTimer {
    /// The timer stands at zero until a request activates or restarts it.
    static EcsEntity CreateEntityTimer(EcsWorld& world, float timeoutSec, bool loop);

    /// Zeroes a timer that is already there, and leaves it counting if it was.
    static void SetEntityTimer(const EcsEntity& entity, float timeoutSec, bool loop);

    /// For the timer systems: writes the elapsed fields and signals that they changed.
    static void SetTimerElapsed(const EcsEntity& entity, float percentage, float timeSec);
};

struct InstallerSystemsTimer : FeatureInstaller<InstallerSystemsTimer> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
