/*
 * Stamps a level with the current time when it is started or completed, and reads those stamps
 * back. The level event handler passes each event to the usage service, which loads the record of
 * that usage key, changes one entry and stores the whole record again. The keys have separate
 * records, so one level can hold a start stamp and a completion stamp side by side.
 */
#include "features/catalogue/records/service_level_usage.hpp"

#include "app/time/provider_time.hpp"
#include "levels/service_level_events.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

class HandlerLevelEventsUsage final : public IHandlerLevelEvents {
public:
    HandlerLevelEventsUsage(IServiceLevelUsage& usage, IProviderTime& time) : _usage(usage), _time(time) {}

    void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle&, const StateLevelProgress&) override {
        // One time is kept per level and key, so a level started at 10:00 and again at 12:00 is
        // left with 12:00.
        _usage.SetLevelUsage(KeyLevelUsage::UsageStarted, level.id, _time.GetTimeNow());
    }

    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle&,
                       const StateLevelProgress&) override {
        _usage.SetLevelUsage(KeyLevelUsage::UsageCompleted, level.id, _time.GetTimeNow());
    }

private:
    IServiceLevelUsage& _usage;
    IProviderTime& _time;
};

}  // namespace

void StateUsage::Describe(Fields<StateUsage>& fields) {
    // The name is part of the saved format: under another one, stamps already on disk would no
    // longer be matched.
    fields("dt", &StateUsage::dateTime);
}

void ContainerStatesUsages::Describe(Fields<ContainerStatesUsages>& fields) {
    fields("m", &ContainerStatesUsages::mapLevelUsage);
}

std::vector<std::string> ContainerStatesUsages::GetKeysLevels() const {
    std::vector<std::string> ids;
    // The ids come in the map's own order; no stamp is compared here.
    for (const auto& [id, usage] : mapLevelUsage) ids.push_back(id);
    return ids;
}

DateTime ServiceLevelUsage::GetLevelUsage(std::string_view keyHistory, std::string_view levelId) const {
    return _storage.Get(keyHistory).GetLevelUsage(levelId);
}

std::vector<std::string> ServiceLevelUsage::GetKeysLevelsInUsage(std::string_view keyHistory) const {
    return _storage.Get(keyHistory).GetKeysLevels();
}

void ServiceLevelUsage::SetLevelUsage(std::string_view keyHistory, std::string_view levelId, DateTime value) {
    // The entry is changed in a copy, so the storage learns of it only through `Set` below.
    ContainerStatesUsages record = _storage.Get(keyHistory);
    record.SetLevelUsage(levelId, value);
    _storage.Set(keyHistory, std::move(record));
}

void InstallerLevelUsage::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<ContainerStatesUsages>(
        container, KeyStorageLevelUsage::FileStateLevelUsage);
    container.Bind<ServiceLevelUsage>().As<IServiceLevelUsage>();
    container.Bind<HandlerLevelEventsUsage>().As<IHandlerLevelEvents>();
}

}  // namespace jigsaw::inline features
