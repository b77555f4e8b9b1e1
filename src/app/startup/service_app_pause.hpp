// Tells the player's pauses from those that a full-screen ad causes, and carries both into entity worlds.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/entity/system.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"

namespace jigsaw::inline app {

class IServiceAppPause {
public:
    virtual ~IServiceAppPause() = default;
};

/// Raises each pause and resume again: as `EventAppPauseAd` from the start of an ad until the next resume,
/// and otherwise as `EventAppPausePlayer`.
class ServiceAppPause final : public IServiceAppPause,
                              public IInitializable,
                              public IListenerAppPause,
                              public Owner {
public:
    explicit ServiceAppPause(IEventBus& eventBus) : _eventBus(eventBus) {}

    void Initialize() override;
    void OnAppPause(bool paused) override;

private:
    IEventBus& _eventBus;
    bool _showingAd = false;
};

struct EventEcsAppPause {
    bool StatePause = false;
};

struct EventEcsAppPausePlayer {
    bool StatePause = false;
};

struct EventEcsAppPauseAd {
    bool StatePause = false;
};

struct EventEcsAppFocus {
    bool Focused = false;
};

struct InstallerServiceAppPause : FeatureInstaller<InstallerServiceAppPause> {
    void InstallBindings(Container& container);
};

/// Mirrors the four bus events as the world events above.
struct InstallerSystemsAppLifeCycle : FeatureInstaller<InstallerSystemsAppLifeCycle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
