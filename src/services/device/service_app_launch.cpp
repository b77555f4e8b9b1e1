/*
 * Records launch times in two steps: loading the saves settles whether this launch is the first,
 * and a later call shifts the last launch.
 */
#include "services/device/service_app_launch.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {

void StateAppLaunch::Describe(Fields<StateAppLaunch>& fields) {
    fields("timeFirstLaunch", &StateAppLaunch::timeFirstLaunch);
    fields("timeLastLaunch", &StateAppLaunch::timeLastLaunch);
}

void ServiceAppLaunch::OnStorageLoad() {
    StateAppLaunch state = _storage.SmartState().Get();
    // Kept in a flag because the date set below erases the evidence.
    _isCurrentLaunchFirst = state.timeFirstLaunch == DateTime();
    if (!_isCurrentLaunchFirst) return;
    state.timeFirstLaunch = _providerTime.GetTimeNow();
    _storage.SmartState().Set(state);
}

void ServiceAppLaunch::UpdateLastLaunches() {
    StateAppLaunch state = _storage.SmartState().Get();
    // If Monday was saved and today is Tuesday, the member gets Monday and the state Tuesday. A
    // second call in one run would lose Monday.
    _timeLastLaunch = std::exchange(state.timeLastLaunch, _providerTime.GetTimeNow());
    _storage.SmartState().Set(state);
}

}  // namespace jigsaw::inline services
