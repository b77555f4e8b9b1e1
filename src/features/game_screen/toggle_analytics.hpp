// The report of a game-screen option that the player toggles: the game event, under the option's own name,
// with the puzzle, its piece count and rotation, and the option's new state.
#pragma once

#include <string>

#include "engine/entity/system.hpp"
#include "engine/entity/world.hpp"
#include "puzzle/play/level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"

namespace jigsaw::inline features {

template <const char* Name>
struct EventAnalyticGameToggle {
    static constexpr auto EventId = KeyAnalyticGame::EventGame;
    static constexpr auto SubEventId = Name;

    std::string levelId;
    OptionsSetupPuzzle options;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(
            SubEventId,
            ParamMap({{KeyAnalyticGame::PuzzleID, levelId},
                      {KeyAnalyticGame::CountPieces, options.CountPieces()},
                      {KeyAnalyticGame::Rotation, ExtensionsEventAnalytic::GetKeyOnOff(options.modeRotation)},
                      {KeyAnalyticGame::Turn, ExtensionsEventAnalytic::GetKeyOnOff(state)}}));
    }
};

/// Sends one `Event` for each `Toggle` raised in the frame, with its `State`. Without a level it sends none.
template <class Toggle, class Event>
class SystemGameToggleAnalytics final : public IEcsSystem {
public:
    SystemGameToggleAnalytics(EcsWorld& world, IServiceAnalyticEvents& serviceAnalyticEvents)
        : _world(world), _serviceAnalyticEvents(serviceAnalyticEvents) {}

    void OnUpdate(float) override {
        for (const Toggle& toggle : _world.Published<Toggle>()) {
            const EcsEntity level = FindLevel(_world);
            if (!level) return;
            const auto& config = level.Get<ComponentConfigLevel>();
            _serviceAnalyticEvents.SendEvent(Event{config.levelId, config.optionsSetupPuzzle, toggle.State});
        }
    }

private:
    EcsWorld& _world;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace jigsaw::inline features
