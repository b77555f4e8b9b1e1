/*
 * Runs the given load steps one after another in the background, with a frame between them to
 * spread the cost of reading.
 */
#include "features/shell/dialogs/dialog_read_ahead.hpp"

#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {

void DialogReadAhead::Start() {
    // The flag is set before reading begins, so a second Start finds it true and starts nothing.
    if (!std::exchange(_started, true)) Read().Forget();
}

DialogReadAhead::Step DialogReadAhead::Template(std::string address) {
    return [address = std::move(address)] {
        if (!address.empty()) Templates::Load(address);
        return Task<>();
    };
}

Task<> DialogReadAhead::Read() {
    co_await DelayFrames(AfterFrames);
    for (std::size_t step = 0; step < _steps.size(); ++step) {
        if (step > 0) co_await NextFrame();
        co_await _steps[step]();
    }
}

}  // namespace jigsaw::inline features
