#pragma once

#include <string_view>
#include <vector>

#include "engine/di/installer.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/state_level_progress.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline levels {

struct KeyLevelsProgressStateStorage {
    static constexpr std::string_view FileName = "storage/levels/progress/progress";
};

/// The saved record of one level.
struct ContainerStateLevelProgresses {
    /// At most one for each cutting and rotation mode, in the order of their first saving.
    std::vector<StateLevelProgress> statesPuzzles;
    /// The player has removed the level from their lists.
    bool hidden = false;

    static void Describe(Fields<ContainerStateLevelProgresses>& fields);
};

struct KeyEventLevelProgress {
    static constexpr std::string_view EventLevelsRemoved = "EventLevelsRemoved";
};

/// Raised once after the player has removed puzzles from their lists.
struct EventLevelsRemoved {
    static constexpr std::string_view Key = KeyEventLevelProgress::EventLevelsRemoved;
};

class IServiceLevelProgress {
public:
    virtual ~IServiceLevelProgress() = default;

    /// A fresh state of that set-up when none is saved.
    virtual StateLevelProgress GetStateProgress(std::string_view levelId,
                                                const OptionsSetupPuzzle& options) const = 0;
    virtual std::vector<StateLevelProgress> GetAllStatesProgress(std::string_view levelId) const = 0;

    /// An empty state is not stored: it removes the saved one of its set-up.
    virtual void SetStateProgress(std::string_view levelId, const StateLevelProgress& state) = 0;

    /// Leaves the hidden flag as it is.
    virtual void RemoveAllStatesProgress(std::string_view levelId) = 0;

    virtual void SetStateHidden(std::string_view levelId, bool value) = 0;
    virtual bool GetStateHidden(std::string_view levelId) const = 0;
};

/// The storage work behind `IServiceLevelProgress`, which alone uses it.
class IServiceLevelProgressState {
public:
    virtual ~IServiceLevelProgressState() = default;

    /// The saved state of that set-up, or a fresh one when none is saved or the saved one is empty.
    virtual StateLevelProgress GetStatePuzzle(std::string_view levelId,
                                              const OptionsSetupPuzzle& options) const = 0;
    virtual std::vector<StateLevelProgress> GetAllStatesProgress(std::string_view levelId) const = 0;
    virtual void SetStatePuzzle(std::string_view levelId, const StateLevelProgress& state) = 0;
    virtual void RemoveAllStatesLevel(std::string_view levelId) = 0;
    virtual bool GetStateHidden(std::string_view levelId) const = 0;
    virtual void SetStateHidden(std::string_view levelId, bool value) = 0;
};

class ServiceLevelProgressState final : public IServiceLevelProgressState {
public:
    explicit ServiceLevelProgressState(IStorage<ContainerStateLevelProgresses>& storage)
        : _storage(storage) {}

    StateLevelProgress GetStatePuzzle(std::string_view levelId,
                                      const OptionsSetupPuzzle& options) const override;
    std::vector<StateLevelProgress> GetAllStatesProgress(std::string_view levelId) const override;
    void SetStatePuzzle(std::string_view levelId, const StateLevelProgress& state) override;
    void RemoveAllStatesLevel(std::string_view levelId) override;
    bool GetStateHidden(std::string_view levelId) const override;
    void SetStateHidden(std::string_view levelId, bool value) override;

private:
    IStorage<ContainerStateLevelProgresses>& _storage;
};

class ServiceLevelProgress final : public IServiceLevelProgress {
public:
    explicit ServiceLevelProgress(IServiceLevelProgressState& state) : _state(state) {}

    StateLevelProgress GetStateProgress(std::string_view levelId,
                                        const OptionsSetupPuzzle& options) const override;
    std::vector<StateLevelProgress> GetAllStatesProgress(std::string_view levelId) const override;
    void SetStateProgress(std::string_view levelId, const StateLevelProgress& state) override;
    void RemoveAllStatesProgress(std::string_view levelId) override;
    void SetStateHidden(std::string_view levelId, bool value) override;
    bool GetStateHidden(std::string_view levelId) const override;

private:
    IServiceLevelProgressState& _state;
};

struct InstallerLevelProgress : FeatureInstaller<InstallerLevelProgress> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline levels
