#include "app/time/controller_event_date_changed.hpp"

#include "engine/di/container.hpp"
#include "engine/task/repeat.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {

Task<> ControllerEventDateChanged::RunUpdate() {
    return RepeatEvery(this, 1, [this, dateChecked = _providerTime.GetTimeNow().Date()]() mutable {
        const DateTime date = _providerTime.GetTimeNow().Date();
        if (std::exchange(dateChecked, date) != date) _eventBus.Raise(EventDateChanged{});
    });
}

void InstallerTime::InstallBindings(Container& container) {
    container.Bind<ControllerEventDateChanged>().As<IInitializable>();
    BindProviderTime(container);
}

void InstallerTime::BindProviderTime(Container& container) {
    container.Bind<ProviderTimeNative>().As<IProviderTime>();
}

}  // namespace jigsaw::inline app
