#include "services/device/service_app_launch.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {

void StateAppLaunch::Describe(Fields<StateAppLaunch>& fields) {
    fields("timeFirstLaunch", &StateAppLaunch::timeFirstLaunch);
    fields("timeLastLaunch", &StateAppLaunch::timeLastLaunch);
}

void ServiceAppLaunch::OnStorageLoad() {
    StateAppLaunch state = _state.Get();
    _isCurrentLaunchFirst = state.timeFirstLaunch == DateTime();
    if (!_isCurrentLaunchFirst) return;
    state.timeFirstLaunch = _providerTime.GetTimeNow();
    _state.Set(state);
}

void ServiceAppLaunch::UpdateLastLaunches() {
    StateAppLaunch state = _state.Get();
    _timeLastLaunch = std::exchange(state.timeLastLaunch, _providerTime.GetTimeNow());
    _state.Set(state);
}

}  // namespace jigsaw::inline services
