#include "features/catalogue/records/service_level_history.hpp"

#include <algorithm>

#include "levels/service_level_events.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

class HandlerLevelEventsHistory final : public IHandlerLevelEvents {
public:
    explicit HandlerLevelEventsHistory(IServiceLevelHistory& history) : _history(history) {}

    void StartLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                    const StateLevelProgress&) override {
        _history.AddEntry(KeyLevelHistory::HistoryStarted, level.id, options);
    }

    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle& options,
                       const StateLevelProgress&) override {
        _history.AddEntry(KeyLevelHistory::HistoryCompleted, level.id, options);
    }

private:
    IServiceLevelHistory& _history;
};

}  // namespace

void EntryLevelHistory::Describe(Fields<EntryLevelHistory>& fields) {
    fields("c", &EntryLevelHistory::cuttingId);
    fields("id", &EntryLevelHistory::levelId);
    fields("mr", &EntryLevelHistory::modeRotation);
}

void StateHistory::Describe(Fields<StateHistory>& fields) {
    fields("e", &StateHistory::entries);
}

void ContainerStatesHistories::Describe(Fields<ContainerStatesHistories>& fields) {
    fields("e", &ContainerStatesHistories::map);
}

void ServiceLevelHistory::AddEntry(std::string_view keyHistory, std::string_view levelId,
                                   const OptionsSetupPuzzle& options) {
    ContainerStatesHistories record = _state.Get();
    std::vector<EntryLevelHistory>& entries = record.map[keyHistory].entries;
    entries.push_back({options.cuttingId, std::string(levelId), options.modeRotation});
    // A list saved under a longer history comes down to the cap at once: kept at its length, it would let
    // the continue offer reach back past the newest puzzle for good.
    if (std::ssize(entries) > _config.countEntries)
        entries.erase(entries.begin(), entries.end() - std::max(_config.countEntries, 0));
    _state.Set(std::move(record));
}

EntryLevelHistory ServiceLevelHistory::GetLastEntry(std::string_view keyHistory) const {
    const std::vector<EntryLevelHistory> entries = GetEntries(keyHistory);
    return entries.empty() ? EntryLevelHistory{} : entries.back();
}

std::vector<EntryLevelHistory> ServiceLevelHistory::GetEntries(std::string_view keyHistory) const {
    std::vector<EntryLevelHistory> entries = _state.Get().map.GetOr(keyHistory, {}).entries;
    // Until its next addition, a longer saved list counts only by its newest entries.
    if (std::ssize(entries) > _config.countEntries)
        entries.erase(entries.begin(), entries.end() - std::max(_config.countEntries, 0));
    return entries;
}

void InstallerLevelHistory::Install(Container& container) {
    BindStorageStateToDefaultStorage<ContainerStatesHistories>(container,
                                                               KeyStorageLevelHistory::KeySmartState);
    // Only the newest entry counts: once the newest puzzle is finished, the continue offer has nothing to
    // offer. Files written with a longer history are still read, for their newest entry.
    container.Bind<ServiceLevelHistory>().As<IServiceLevelHistory>().WithArguments(
        ConfigLevelHistory{.countEntries = 1});
    container.Bind<HandlerLevelEventsHistory>().As<IHandlerLevelEvents>();
}

}  // namespace jigsaw::inline features
