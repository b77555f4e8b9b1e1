// The player's running counts over all levels.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "services/device/provider_count_levels_completed.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline levels {
class IServiceLevels;
}

namespace jigsaw::inline features {

struct KeyStorageLevelStatistics {
    static constexpr std::string_view KeySmartState = "LevelStatistics";
};

struct KeyAnalyticEventConversionLevels {
    /// The variable under which the conditions of conversion events find the counts.
    static constexpr std::string_view StateLevels = "state_levels";
};

struct StateLevelStatistics {
    /// Completing a level again counts again.
    int countCompletedOverall = 0;
    int countCompletedDaily = 0;
    /// The fewest and the most pieces completed; 0 while nothing is.
    int minSize = 0;
    int maxSize = 0;
    /// Every opening of a puzzle.
    int countStartedOverall = 0;
    /// Completions by piece count. Absent in the saves of older versions.
    std::optional<OrderedMap<int, int>> MapCountLevelsCompletedByPieces;

    static void Describe(Fields<StateLevelStatistics>& fields);
};

/// What the conditions of conversion events read of the counts, under these names.
struct StateConversionLevels {
    int countCompletedOverall = 0;
    int countCompletedDaily = 0;
    int minSize = 0;
    int maxSize = 0;
    int countStartedOverall = 0;
    std::optional<OrderedMap<int, int>> countLevelsCompletedByPieces;
};

class IServiceLevelStatistics : public IProviderCountLevelsCompleted {
public:
    virtual void AddLevelCompleted(std::string_view levelId, const OptionsSetupPuzzle& options) = 0;
    virtual void AddLevelStarted(std::string_view levelId) = 0;

    virtual StateLevelStatistics GetState() const = 0;

    /// For the migration alone.
    virtual void SetState(StateLevelStatistics state) = 0;
};

class ServiceLevelStatistics final : public IServiceLevelStatistics {
public:
    ServiceLevelStatistics(IStorage<StateLevelStatistics>& storage, IServiceLevels& serviceLevels)
        : _storage(storage), _serviceLevels(serviceLevels) {}

    void AddLevelCompleted(std::string_view levelId, const OptionsSetupPuzzle& options) override;
    void AddLevelStarted(std::string_view levelId) override;
    int GetCountLevelsCompletedOverall() const override { return GetState().countCompletedOverall; }
    StateLevelStatistics GetState() const override { return _storage.SmartState().Get(); }
    void SetState(StateLevelStatistics state) override { _storage.SmartState().Set(std::move(state)); }

private:
    static void UpdateLevelSizes(StateLevelStatistics& state, int countPieces);

    IStorage<StateLevelStatistics>& _storage;
    IServiceLevels& _serviceLevels;
};

struct InstallerLevelStatistics : FeatureInstaller<InstallerLevelStatistics> {
    void InstallBindings(Container& container);
};

/// The step that works out the completions by piece count for a save that lacks them.
struct InstallerInitializableLevelStatistics : FeatureInstaller<InstallerInitializableLevelStatistics> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
