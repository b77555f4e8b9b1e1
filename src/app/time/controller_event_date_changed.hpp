#pragma once

#include "app/time/provider_time.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"

namespace jigsaw::inline app {

/// Looks at the game clock once a second, and raises `EventDateChanged` when its date has moved either way.
class ControllerEventDateChanged final : public IInitializable, public Owner {
public:
    ControllerEventDateChanged(IProviderTime& providerTime, IEventBus& eventBus)
        : _providerTime(providerTime), _eventBus(eventBus) {}

    void Initialize() override { RunUpdate().Forget(); }

private:
    Task<> RunUpdate();

    IProviderTime& _providerTime;
    IEventBus& _eventBus;
    /// The date last seen, at midnight.
    DateTime _dateChecked;
};

/// The device clock as the game clock, and the watch on its date.
struct InstallerTime : FeatureInstaller<InstallerTime> {
    void InstallBindings(Container& container);
    /// The device clock, for the whole game.
    static void BindProviderTime(Container& container);
};

}  // namespace jigsaw::inline app
