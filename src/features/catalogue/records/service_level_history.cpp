/*
 * Remembers the set-ups in which levels were started and completed, as one list for each history
 * key. Level events reach the handler, which appends to the list for that event through the
 * service. The service keeps no copy of its own: an addition reads the whole saved record, changes
 * one list and writes the record back, and a query reads the record afresh.
 */
#include "features/catalogue/records/service_level_history.hpp"

#include <iterator>

#include "levels/service_level_events.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

// Forwards only the level id and the options; the progress that comes with the event plays no part
// in the history.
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

// The short strings name the fields in the saved data, so they have to stay as they are for
// existing saves to be read, even if a member is renamed.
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
    // Both lists live in this one record, so it is copied whole and the list under the other key
    // is written back unchanged.
    ContainerStatesHistories record = _storage.SmartState().Get();
    StateHistory history = record.GetHistory(keyHistory);
    std::vector<EntryLevelHistory>& entries = history.entries;
    // Nothing is merged: a set-up added twice in a row makes two entries. With a cap of 1 and a
    // list holding A, adding B gives A, B; the size 2 exceeds 1, A is erased and B remains.
    entries.push_back({options.cuttingId, std::string(levelId), options.modeRotation});
    // One entry goes per addition, so a list saved under a larger cap keeps its length.
    if (std::ssize(entries) > _config.countEntries) entries.erase(entries.begin());
    // The reference entries points into history, so it must not be used after this move.
    record.SetHistory(keyHistory, std::move(history));
    _storage.SmartState().Set(std::move(record));
}

EntryLevelHistory ServiceLevelHistory::GetLastEntry(std::string_view keyHistory) const {
    const std::vector<EntryLevelHistory> entries = GetEntries(keyHistory);
    // AddEntry appends, so the back is the newest. Callers can recognise the fallback by its
    // IsEmpty.
    return entries.empty() ? EntryLevelHistory{} : entries.back();
}

std::vector<EntryLevelHistory> ServiceLevelHistory::GetEntries(std::string_view keyHistory) const {
    return _storage.SmartState().Get().GetHistory(keyHistory).entries;
}

void InstallerLevelHistory::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<ContainerStatesHistories>(
        container, KeyStorageLevelHistory::KeySmartState);
    // Only the newest entry counts: once the newest puzzle is finished, the continue offer has nothing to
    // offer.
    container.Bind<ServiceLevelHistory>().As<IServiceLevelHistory>().WithArguments(
        ConfigLevelHistory{.countEntries = 1});
    // Without this binding the service would still answer queries, but level events would no
    // longer add to it.
    container.Bind<HandlerLevelEventsHistory>().As<IHandlerLevelEvents>();
}

}  // namespace jigsaw::inline features
