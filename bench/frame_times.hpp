#pragma once

#include <chrono>
#include <optional>

#include "driver/engine_driver.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw {

/// Times the frames that a driver runs, from the start of each to the end of its last phase, on the main
/// thread. At the end of each frame it lets the workers finish, outside the time: in the game they work
/// beside the main thread, so their jobs count only where a frame waits for them.
///
/// The driver's engine must be running, and must outlive it.
class FrameTimes {
public:
    explicit FrameTimes(EngineDriver& driver);
    FrameTimes(const FrameTimes&) = delete;
    ~FrameTimes();

    /// Forgets the frames so far.
    void Restart();

    int Count() const { return _count; }
    /// In seconds.
    double Total() const { return _total; }
    double Worst() const { return _worst; }
    /// The most time that the main thread spent on a processor in one frame: unlike `Worst`, it leaves out
    /// the moments when other programs had the core.
    double WorstOnProcessor() const { return _worstOnProcessor; }

private:
    using Clock = std::chrono::steady_clock;

    void StartFrame();
    void EndFrame();

    EngineDriver& _driver;
    /// Unset until a frame has begun.
    std::optional<Clock::time_point> _start;
    double _startOnProcessor = 0;
    int _count = 0;
    double _total = 0;
    double _worst = 0;
    double _worstOnProcessor = 0;
    Subscription _cleanup;
};

}  // namespace jigsaw
