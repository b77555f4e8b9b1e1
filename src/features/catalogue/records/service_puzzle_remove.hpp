// Taking puzzles off the player's lists. The levels themselves stay in the catalogue.
#pragma once

#include <string_view>
#include <vector>

#include "engine/di/installer.hpp"
#include "events/bus/event_bus.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyModeRemovePuzzles {
    static constexpr std::string_view RemoveInProgress = "RemoveInProgress";
    static constexpr std::string_view RemoveCompleted = "RemoveCompleted";
    static constexpr std::string_view RemoveNotStarted = "RemoveNotStarted";
    /// For a handler that runs in every mode.
    static constexpr std::string_view All = "All";
};

class IServicePuzzleRemove {
public:
    virtual ~IServicePuzzleRemove() = default;

    /// Undoes what puts the levels on that mode's list and hides them, so that they do not turn up among the
    /// not-started. Raises `EventLevelsRemoved` once, in any case.
    virtual void RemoveLevels(std::string_view modeRemove, const std::vector<ModelLevel>& levels) = 0;
};

class IHandlerPuzzleRemove {
public:
    virtual ~IHandlerPuzzleRemove() = default;
    virtual std::string_view KeyMode() const = 0;
    virtual void RemovePuzzle(const ModelLevel& level) = 0;
};

class ServicePuzzleRemove final : public IServicePuzzleRemove {
public:
    ServicePuzzleRemove(std::vector<IHandlerPuzzleRemove*> handlers, IEventBus& eventBus)
        : _handlers(std::move(handlers)), _eventBus(eventBus) {}

    void RemoveLevels(std::string_view modeRemove, const std::vector<ModelLevel>& levels) override;

private:
    std::vector<IHandlerPuzzleRemove*> _handlers;
    IEventBus& _eventBus;
};

struct InstallerLevelRemovePuzzles : FeatureInstaller<InstallerLevelRemovePuzzles> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
