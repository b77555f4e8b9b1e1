#include "app/time/service_time_scale.hpp"

#include <algorithm>

#include "engine/task/time.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline app {

void StateTimeScale::Describe(Fields<StateTimeScale>& fields) {
    fields("time_scale", &StateTimeScale::timeScale);
}

void ServiceTimeScale::SetState(StateTimeScale state) {
    constexpr float Slowest = 0.01f;
    state.timeScale = std::max(Slowest, state.timeScale);
    _storage.SmartState().Set(state);
    Time::SetScale(state.timeScale);
    OnStateChanged();
}

StateTimeScale ServiceTimeScale::GetState() const {
    return _storage.SmartState().Has() ? _storage.SmartState().Get() : StateTimeScale{Time::Scale()};
}

void InstallerTimeScale::Install(Container& container) {
    BindStorageStateToDefaultStorage<StateTimeScale>(container, "StateTimeScale");
    container.Bind<ServiceTimeScale>().As<IServiceTimeScale>();
}

}  // namespace jigsaw::inline app
