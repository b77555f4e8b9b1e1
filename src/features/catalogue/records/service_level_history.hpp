// The set-ups in which the player last started and completed a level.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

// These texts are the map keys inside the saved record, so a changed value would leave a list
// saved under the old one unread.
struct KeyLevelHistory {
    static constexpr std::string_view HistoryStarted = "HistoryStarted";
    static constexpr std::string_view HistoryCompleted = "HistoryCompleted";
};

struct KeyStorageLevelHistory {
    // One storage key covers the record with all the lists, not one key per list.
    static constexpr std::string_view KeySmartState = "LevelHistory";
};

// Identifies a set-up by value and holds no pointer to the level, so an entry can name a level id
// that the registry has to look up again.
struct EntryLevelHistory {
    std::string cuttingId;
    std::string levelId;
    bool modeRotation = false;

    // One missing id is enough, since a set-up needs both: a level id with an empty cutting id
    // counts as empty. The rotation is left out because false is a valid choice.
    bool IsEmpty() const { return cuttingId.empty() || levelId.empty(); }
    // Compares all three fields, so the same level and cutting with and without rotation are
    // different entries.
    bool operator==(const EntryLevelHistory&) const = default;
    static void Describe(Fields<EntryLevelHistory>& fields);
};

struct StateHistory {
    /// Oldest first.
    std::vector<EntryLevelHistory> entries;

    static void Describe(Fields<StateHistory>& fields);
};

// A plain value: changing a copy does nothing to the save until the copy is handed back to the
// storage.
struct ContainerStatesHistories {
    /// By `KeyLevelHistory`.
    OrderedMap<std::string, StateHistory> map;

    /// One without entries when the key has none.
    StateHistory GetHistory(std::string_view key) const { return map.GetOr(key, {}); }
    // Replaces the whole list under the key or creates it, so a caller adding an entry must start
    // from what GetHistory returned.
    void SetHistory(std::string_view key, StateHistory value) { map.insert_or_assign(key, std::move(value)); }

    static void Describe(Fields<ContainerStatesHistories>& fields);
};

struct ConfigLevelHistory {
    /// How many entries a key keeps.
    int countEntries = 1;
};

class IServiceLevelHistory {
public:
    virtual ~IServiceLevelHistory() = default;
    virtual void AddEntry(std::string_view keyHistory, std::string_view levelId,
                          const OptionsSetupPuzzle& options) = 0;

    /// The empty entry when the key has none.
    virtual EntryLevelHistory GetLastEntry(std::string_view keyHistory) const = 0;

    /// Oldest first.
    virtual std::vector<EntryLevelHistory> GetEntries(std::string_view keyHistory) const = 0;
};

// Holds no history between calls, so there is no cache to keep in step with the storage.
class ServiceLevelHistory final : public IServiceLevelHistory {
public:
    ServiceLevelHistory(IStorage<ContainerStatesHistories>& storage, ConfigLevelHistory config)
        : _storage(storage), _config(config) {}

    void AddEntry(std::string_view keyHistory, std::string_view levelId,
                  const OptionsSetupPuzzle& options) override;
    EntryLevelHistory GetLastEntry(std::string_view keyHistory) const override;
    std::vector<EntryLevelHistory> GetEntries(std::string_view keyHistory) const override;

private:
    // Not owned; the storage must outlive the service.
    IStorage<ContainerStatesHistories>& _storage;
    // The cap is applied when an entry is added, not on reading, so a longer saved list is
    // returned in full.
    ConfigLevelHistory _config;
};

struct InstallerLevelHistory : FeatureInstaller<InstallerLevelHistory> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
