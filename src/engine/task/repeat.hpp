#pragma once

#include <functional>

#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

/// Runs the action at once, and then whenever that much scaled time has passed since its last run, until the
/// owner dies or the action throws. Unlike a loop around `Delay`, it allocates nothing as it goes.
Task<> RepeatEvery(const Owner* owner, double seconds, std::function<void()> action);

}  // namespace jigsaw::inline engine
