/*
 * Stores a tester's choice of game speed and passes it to the engine. SetState refuses a value
 * that is not finite, then stores the clamped one, applies it and raises the event last, so
 * listeners find both the record and the engine up to date.
 */
#include "app/time/service_time_scale.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/task/time.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline app {

void StateTimeScale::Describe(Fields<StateTimeScale>& fields) {
    fields("time_scale", &StateTimeScale::timeScale);
}

void ServiceTimeScale::SetState(StateTimeScale state) {
    // An endless or undefined scale would turn every frame's time into the same, and stop the game.
    if (!std::isfinite(state.timeScale)) {
        Log::Warning(
            fmt::format("A time scale that is no finite number is refused; it stays {}", Time::Scale()));
        return;
    }
    _storage.SmartState().Set(ClampStateTimeScale(state));
    UpdateTimeScale();
    OnStateChanged();
}

StateTimeScale ServiceTimeScale::GetState() const {
    return _storage.SmartState().Has() ? _storage.SmartState().Get() : StateTimeScale{Time::Scale()};
}

StateTimeScale ServiceTimeScale::ClampStateTimeScale(StateTimeScale state) {
    constexpr float Slowest = 0.01f;
    // A scale of 0 or -2 becomes 0.01, while 50 stays 50: there is no upper limit.
    state.timeScale = std::max(state.timeScale, Slowest);
    return state;
}

void ServiceTimeScale::UpdateTimeScale() const {
    // Clamped again because GetState returns the stored value or the engine's own scale as it
    // finds it.
    Time::SetScale(ClampStateTimeScale(GetState()).timeScale);
}

void InstallerTimeScale::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateTimeScale>(
        container, KeyStateTimeScale::StateTimeScale);
    container.Bind<ServiceTimeScale>().As<IServiceTimeScale, IListenerStorageLoad>();
}

}  // namespace jigsaw::inline app
