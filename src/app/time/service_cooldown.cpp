/*
 * Keeps cooldowns as one start date per key in a stored record and works out the remainder from
 * the game clock on request, so nothing has to tick. Starting and removing a cooldown both go
 * through SetStart. The binder puts the service and its record in a child container.
 */
#include "app/time/service_cooldown.hpp"

#include <algorithm>
#include <functional>

#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline app {

void StateCooldown::Describe(Fields<StateCooldown>& fields) {
    fields("m", &StateCooldown::map);
}

bool ServiceCooldown::IsCooldownReady(std::string_view key, TimeSpan cooldown) const {
    return GetCooldownTimeLeft(key, cooldown) == TimeSpan();
}

TimeSpan ServiceCooldown::GetCooldownTimeLeft(std::string_view key, TimeSpan cooldown) const {
    const DateTime start = _storage.SmartState().Get().map.GetOr(key, {});
    if (start == DateTime() || cooldown == TimeSpan()) return {};
    // With a start of 10:00 and a cooldown of 5 min, 10:02 gives -3 min, and at 10:06 the surplus
    // minute is cut to zero.
    return std::min(_providerTime.GetTimeNow() - start - cooldown, TimeSpan());
}

void ServiceCooldown::UpdateCooldownToNow(std::string_view key) {
    SetStart(key, _providerTime.GetTimeNow());
}

void ServiceCooldown::RemoveCooldown(std::string_view key) {
    SetStart(key, {});
}

void ServiceCooldown::SetStart(std::string_view key, DateTime start) {
    // The change is made on a copy and handed back through Set as a whole.
    StateCooldown state = _storage.SmartState().Get();
    state.map[key] = start;
    _storage.SmartState().Set(std::move(state));
}

namespace {

/// Fills the child container that holds one feature's cooldowns and their record.
void ResolveBuilder(const std::string& keySmartState, Container& own) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateCooldown>(own, keySmartState);
    own.Bind<ServiceCooldown>().As<IServiceCooldown>();
}

}  // namespace

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

Binder<IServiceCooldown> BindServiceCooldown(Container& container, std::string_view keySmartState) {
    // The bound function owns its key as a string, so it does not depend on how long the caller's
    // text lives.
    return container.BindSubContainer<IServiceCooldown>(
        std::bind_front(&ResolveBuilder, std::string(keySmartState)));
}

}  // namespace jigsaw::DiExtensions
