/*
 * Records a state change together with the call stack that led to it, as text with one frame per
 * line.
 */
#include "ui/windows/core/object_state.hpp"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace jigsaw::inline ui {
namespace {

std::string StackTrace() {
    std::array<void*, 64> frames;
    const int count = backtrace(frames.data(), frames.size());
    // The names lie in one malloc'd block, so one `free` releases them; a null result gives an
    // empty trace.
    const std::unique_ptr<char*[], decltype(&std::free)> names(backtrace_symbols(frames.data(), count),
                                                               std::free);
    std::string text;
    for (int i = 0; names && i < count; ++i) text.append(names[i]).append("\n");
    return text;
}

}  // namespace

void DebugStateLog::Add(ObjectState state) {
    items.push_back({state, StackTrace()});
}

}  // namespace jigsaw::inline ui
