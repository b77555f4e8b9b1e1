#include "frame_times.hpp"

#include <time.h>

#include <algorithm>

#include "engine/task/frame_phase.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw {
namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// The last phase of all, and within it the latest subscription: whatever a frame does comes before.
FrameTimes::FrameTimes(EngineDriver& driver)
    : _driver(driver), _cleanup(OnFramePhase(FramePhase::Cleanup, {this, &FrameTimes::EndFrame})) {
    _driver.beforeFrame = [this] { StartFrame(); };
}

FrameTimes::~FrameTimes() {
    _driver.beforeFrame = nullptr;
}

void FrameTimes::Restart() {
    _count = 0;
    _total = 0;
    _worst = 0;
    _worstOnProcessor = 0;
}

void FrameTimes::StartFrame() {
    // Whatever the workers still had of the last frame does not weigh on this one.
    WorkQueue::SettleAll();
    _start = Clock::now();
    _startOnProcessor = ThreadSeconds();
}

void FrameTimes::EndFrame() {
    if (!_start) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - *_start).count();
    ++_count;
    _total += seconds;
    _worst = std::max(_worst, seconds);
    _worstOnProcessor = std::max(_worstOnProcessor, ThreadSeconds() - _startOnProcessor);
    WorkQueue::SettleAll();
}

}  // namespace jigsaw
