/*
 * Passes on each moment of a played puzzle in two steps, first to the handlers and then to the
 * bus. The event is built after the handlers' loop, so it copies the state as it stands once they
 * have run.
 */
#include "levels/service_level_events.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline levels {

// Handlers are not given the placement; it travels in the event alone.
void ServiceLevelEvents::StartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                                    const StateLevelProgress& state, const PlacementStartPuzzle& placement) {
    for (IHandlerLevelEvents* handler : _handlers) handler->StartLevel(level, options, state);
    _eventBus.Raise(EventLevelStarted(options, state, level, placement));
}

// Handlers learn that a part was completed but not which: a progressStep of 35 reaches only the
// bus.
void ServiceLevelEvents::CompletePartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                                           const StateLevelProgress& state, int progressStep) {
    for (IHandlerLevelEvents* handler : _handlers) handler->CompletePartLevel(level, options, state);
    _eventBus.Raise(EventLevelStepSolved(options, state, level, progressStep));
}

void ServiceLevelEvents::CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                                       const StateLevelProgress& state) {
    for (IHandlerLevelEvents* handler : _handlers) handler->CompleteLevel(level, options, state);
    _eventBus.Raise(EventLevelCompleted(options, state, level));
}

void InstallerLevelEvents::InstallBindings(Container& container) {
    container.Bind<ServiceLevelEvents>().As<IServiceLevelEvents>();
}

}  // namespace jigsaw::inline levels
