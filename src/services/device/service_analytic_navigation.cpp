/*
 * Remembers the day each page was last opened, in the saved state, and a shown flag per page, in a
 * separate map that the code here does not save.
 */
#include "services/device/service_analytic_navigation.hpp"

#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {

void StateAnalyticNavigation::Describe(Fields<StateAnalyticNavigation>& fields) {
    fields("OpenStates", &StateAnalyticNavigation::OpenStates);
}

bool ServiceAnalyticNavigation::IsPageOpenedToday(std::string_view keyPage) const {
    // The local copy must outlive `opened`, which points into it.
    const StateAnalyticNavigation state = _state.Get();
    const DateTime* opened = state.OpenStates.TryGet(keyPage);
    // Calendar days are compared, not elapsed hours: a page opened at 23:59 no longer counts at
    // 00:01.
    return opened && opened->Date() == _providerTime.GetTimeNow().Date();
}

void ServiceAnalyticNavigation::SetOpenedToday(std::string_view keyPage) {
    StateAnalyticNavigation state = _state.Get();
    state.OpenStates[keyPage] = _providerTime.GetTimeNow().Date();
    _state.Set(std::move(state));
    // Raised after the state is set, so a listener that asks `IsPageOpenedToday` gets the new
    // answer.
    _eventBus.Raise(EventLastTimeOpenPageChanged{std::string(keyPage)});
}

bool ServiceAnalyticNavigation::HasStateOpened(std::string_view keyPage) const {
    // True for a page opened on any day, not just today.
    return _state.Get().OpenStates.contains(keyPage);
}

bool ServiceAnalyticNavigation::IsShownNotification(std::string_view keyPage) const {
    return _notificationStates.GetOr(keyPage, false);
}

void ServiceAnalyticNavigation::SetNotificationState(std::string_view keyPage, bool state) {
    _notificationStates[keyPage] = state;
}

void InstallerServiceAnalyticNavigation::Install(Container& container) {
    BindStorageStateToDefaultStorage<StateAnalyticNavigation>(container, "KeyLastTimeOpenPage");
    container.Bind<ServiceAnalyticNavigation>().As<IServiceAnalyticNavigation>();
}

}  // namespace jigsaw::inline services
