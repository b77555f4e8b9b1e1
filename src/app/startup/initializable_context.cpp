/*
 * Runs the start-up steps as one forgotten task, with events and profiling sections around them.
 * Initialize returns before any step has begun, so callers learn of the end from
 * EventContextInitialized.
 */
#include "app/startup/initializable_context.hpp"

#include "app/support/logger_tools.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {
namespace {

constexpr auto TagProfiling = "Profiling";

}  // namespace

void InitializableContext::Initialize() {
    RunSteps().Forget();
}

Task<> InitializableContext::RunSteps() {
    co_await NextFrame();

    ProfilingSection section = ProfilingTool::StartSection("IInitializableContext", TagProfiling);
    // Each step is awaited before the next is started, so a later one may rely on the order.
    for (IInitializableContext* step : _initializables) co_await Succeeds(Initialize(step));
    section.Dispose();

    // Raised after failed steps too, so it tells that all have been tried, not that all succeeded.
    _eventBus.Raise(EventContextInitialized{});
}

Task<> InitializableContext::Initialize(IInitializableContext* step) {
    const std::string& name = TypeNameOf(*step);
    _eventBus.Raise(EventInitializableBegin{name});

    ProfilingSection section = ProfilingTool::StartSection("Initializable Context " + name, TagProfiling);
    co_await step->InitializeContext();
    section.Dispose();

    _eventBus.Raise(EventInitializableEnd{name});
}

}  // namespace jigsaw::inline app
