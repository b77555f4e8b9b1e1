/*
 * Polls the game clock and announces a change of calendar date on the event bus; the installer
 * binds this watch together with the clock it reads.
 */
#include "app/time/controller_event_date_changed.hpp"

#include "engine/di/container.hpp"
#include "engine/task/repeat.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {

Task<> ControllerEventDateChanged::RunUpdate() {
    // Taken before the repeat starts, so the date at launch is the baseline and raises no event.
    _dateChecked = _providerTime.GetTimeNow().Date();
    return RepeatEvery(this, 1, [this] {
        const DateTime date = _providerTime.GetTimeNow().Date();
        if (date == _dateChecked) return;
        _eventBus.Raise(EventDateChanged{});
        _dateChecked = date;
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
