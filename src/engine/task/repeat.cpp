/*
 * Repeats an action inside a single wait whose condition never holds; runs missed in a long frame
 * are dropped, not made up.
 */
#include "engine/task/repeat.hpp"

#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {

Task<> RepeatEvery(const Owner* owner, double seconds, std::function<void()> action) {
    return WaitUntil(owner, [seconds, action = std::move(action), due = Time::Now()]() mutable {
        if (Time::Now() >= due) {
            due = Time::Now() + seconds;
            action();
        }
        return false;
    });
}

}  // namespace jigsaw::inline engine
