// The saved boards: one for each level, cutting and rotation mode. Groups are not saved; pieces that lie
// together join again when a board is restored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {

struct KeyPuzzleStateStorage {
    static constexpr std::string_view FileName = "storage/levels/state_puzzle/state_puzzle";
};

/// The six components of a piece that are saved.
struct StatePuzzlePiece {
    static void Describe(Fields<StatePuzzlePiece>& fields);

    ComponentPuzzleOrderInitial componentOrderInitial;
    ComponentPositionAssembly componentPositionAssembly;
    ComponentInputZoneContainedIn componentInputZoneContainedIn;
    ComponentPuzzleIndexSort componentPuzzleIndexSort;
    ComponentPuzzleRotation componentPuzzleRotation;
    // Named as the file has it, unlike the others.
    puzzle::ComponentPuzzleShuffleGroupIndex ComponentPuzzleShuffleGroupIndex;
};

struct StatePuzzle {
    static void Describe(Fields<StatePuzzle>& fields);

    std::string cuttingId;
    bool modeRotation = false;
    /// By piece index. None when no board is saved.
    std::optional<OrderedMap<int, StatePuzzlePiece>> statesPieces;
};

/// The saved record of one level.
struct ContainerStatesPuzzles {
    static void Describe(Fields<ContainerStatesPuzzles>& fields);

    /// In the order of their first saving.
    std::vector<StatePuzzle> statesPuzzles;
};

/// Whether a saved board is of a set-up: a cutting and a rotation mode, whatever the size.
struct ExtensionsPuzzleState {
    static bool IsWithSameConfiguration(const StatePuzzle& state, const StatePuzzle& other);
    static bool IsWithConfiguration(const StatePuzzle& state, const OptionsSetupPuzzle& options);
    static bool IsWithConfiguration(const StatePuzzle& state, std::string_view cuttingId, bool modeRotation);
};

class IServicePuzzleState {
public:
    virtual ~IServicePuzzleState() = default;

    /// An empty one when none is saved.
    virtual StatePuzzle GetStatePuzzle(std::string_view levelId, const OptionsSetupPuzzle& options) const = 0;
    virtual void SetStatePuzzle(std::string_view levelId, StatePuzzle state) = 0;
    virtual void RemoveStatePuzzle(std::string_view levelId, const OptionsSetupPuzzle& options) = 0;
    /// The levels that have a saved board.
    virtual std::vector<std::string> GetContainedLevelsIds() const = 0;
    virtual void RemoveAllStatesPuzzle(std::string_view levelId) = 0;
};

/// For the project container.
struct InstallerLevelPuzzleState : FeatureInstaller<InstallerLevelPuzzleState> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
