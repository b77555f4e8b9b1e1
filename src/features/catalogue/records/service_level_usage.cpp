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
    fields("dt", &StateUsage::dateTime);
}

void ContainerStatesUsages::Describe(Fields<ContainerStatesUsages>& fields) {
    fields("m", &ContainerStatesUsages::mapLevelUsage);
}

DateTime ServiceLevelUsage::GetLevelUsage(std::string_view keyHistory, std::string_view levelId) const {
    const auto record = _storage.Find(keyHistory);
    return record ? record->mapLevelUsage.GetOr(levelId, {}).dateTime : DateTime::MinValue;
}

std::vector<std::string> ServiceLevelUsage::GetKeysLevelsInUsage(std::string_view keyHistory) const {
    std::vector<std::string> ids;
    for (const auto& [id, usage] : _storage.Get(keyHistory).mapLevelUsage) ids.push_back(id);
    return ids;
}

void ServiceLevelUsage::SetLevelUsage(std::string_view keyHistory, std::string_view levelId, DateTime value) {
    ContainerStatesUsages record = _storage.Get(keyHistory);
    record.mapLevelUsage[levelId] = {value};
    _storage.Set(keyHistory, std::move(record));
}

void InstallerLevelUsage::Install(Container& container) {
    BindStorageStateInFile<ContainerStatesUsages>(container, KeyStorageLevelUsage::FileStateLevelUsage);
    container.Bind<ServiceLevelUsage>().As<IServiceLevelUsage>();
    container.Bind<HandlerLevelEventsUsage>().As<IHandlerLevelEvents>();
}

}  // namespace jigsaw::inline features
