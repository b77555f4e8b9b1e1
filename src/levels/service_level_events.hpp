// The three moments of a played puzzle that the rest of the game hears of.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/di/installer.hpp"
#include "events/bus/event_bus.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/placement_start_puzzle.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline levels {

/// The bus keys of the three events.
struct KeyEventLevel {
    static constexpr std::string_view EventLevelStarted = "EventLevelStarted";
    static constexpr std::string_view EventLevelStepSolved = "EventLevelStepSolved";
    static constexpr std::string_view EventLevelCompleted = "EventLevelCompleted";
};

/// What the three events share. `levelId` is the level's own.
struct EventLevel {
    EventLevel() = default;
    EventLevel(const OptionsSetupPuzzle& options, const StateLevelProgress& state, const ModelLevel& level)
        : levelId(level.id), optionsSetupPuzzle(options), stateProgress(state), modelLevel(level) {}

    std::string levelId;
    OptionsSetupPuzzle optionsSetupPuzzle;
    StateLevelProgress stateProgress;
    ModelLevel modelLevel;
};

struct EventLevelStarted : EventLevel {
    static constexpr std::string_view Key = KeyEventLevel::EventLevelStarted;

    EventLevelStarted() = default;
    EventLevelStarted(const OptionsSetupPuzzle& options, const StateLevelProgress& state,
                      const ModelLevel& level, PlacementStartPuzzle placement)
        : EventLevel(options, state, level), placement(std::move(placement)) {}

    PlacementStartPuzzle placement;
};

struct EventLevelStepSolved : EventLevel {
    static constexpr std::string_view Key = KeyEventLevel::EventLevelStepSolved;

    EventLevelStepSolved() = default;
    EventLevelStepSolved(const OptionsSetupPuzzle& options, const StateLevelProgress& state,
                         const ModelLevel& level, int progressStep)
        : EventLevel(options, state, level), progressStep(progressStep) {}

    /// The percentage just reached, a multiple of 5.
    int progressStep = 0;
};

/// The piece count and the rotation mode are those of the options.
struct EventLevelCompleted : EventLevel {
    static constexpr std::string_view Key = KeyEventLevel::EventLevelCompleted;

    EventLevelCompleted() = default;
    EventLevelCompleted(const OptionsSetupPuzzle& options, const StateLevelProgress& state,
                        const ModelLevel& level)
        : EventLevel(options, state, level),
          countPieces(options.CountPieces()),
          modeRotation(options.modeRotation) {}

    int countPieces = 0;
    bool modeRotation = false;
};

/// Records a moment before the bus hears of it. Handlers run in binding order.
class IHandlerLevelEvents {
public:
    virtual ~IHandlerLevelEvents() = default;
    virtual void StartLevel(const ModelLevel&, const OptionsSetupPuzzle&, const StateLevelProgress&) {}
    virtual void CompletePartLevel(const ModelLevel&, const OptionsSetupPuzzle&, const StateLevelProgress&) {}
    virtual void CompleteLevel(const ModelLevel&, const OptionsSetupPuzzle&, const StateLevelProgress&) {}
};

/// Tells every handler and then the bus, so a listener finds the records and rewards up to date. It saves no
/// progress. What a handler throws reaches the caller, and nobody after that handler is told.
class IServiceLevelEvents {
public:
    virtual ~IServiceLevelEvents() = default;
    virtual void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                            const StateLevelProgress& state, const PlacementStartPuzzle& placement) = 0;
    virtual void CompletePartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                                   const StateLevelProgress& state, int progressStep) = 0;
    virtual void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                               const StateLevelProgress& state) = 0;
};

class ServiceLevelEvents final : public IServiceLevelEvents {
public:
    ServiceLevelEvents(std::vector<IHandlerLevelEvents*> handlers, IEventBus& eventBus)
        : _handlers(std::move(handlers)), _eventBus(eventBus) {}

    void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                    const StateLevelProgress& state, const PlacementStartPuzzle& placement) override;
    void CompletePartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                           const StateLevelProgress& state, int progressStep) override;
    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                       const StateLevelProgress& state) override;

private:
    std::vector<IHandlerLevelEvents*> _handlers;
    IEventBus& _eventBus;
};

struct InstallerLevelEvents : FeatureInstaller<InstallerLevelEvents> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline levels
