#include "app/time/controller_event_date_changed.hpp"

#include "engine/di/container.hpp"
#include "engine/host/application.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {

Task<> ControllerEventDateChanged::RunUpdate() {
    DateTime dateChecked = _providerTime.GetTimeNow().Date();
    while (Application::IsPlaying()) {
        const DateTime date = _providerTime.GetTimeNow().Date();
        if (std::exchange(dateChecked, date) != date) _eventBus.Raise(EventDateChanged{});
        co_await Delay(1);
    }
}

void InstallerTime::Install(Container& container) {
    container.Bind<ControllerEventDateChanged>().As<IInitializable>();
    container.Bind<ProviderTimeNative>().As<IProviderTime>();
}

}  // namespace jigsaw::inline app
