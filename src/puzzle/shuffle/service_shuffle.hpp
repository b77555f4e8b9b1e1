// The order of a fresh tray. The remote configuration chooses the logic; without one that works it is random.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

struct KeySortLogic {
    /// Small clusters of pieces that fit together lie side by side.
    static constexpr auto KeyGroupSort = "sort_by_group";
    /// No piece lies beside one that it fits.
    static constexpr auto KeyNotMatchSort = "puzzle_not_match";
};

struct ConfigSortByGroup {
    static void Describe(Fields<ConfigSortByGroup>& fields);

    /// The piece counts that it applies to.
    std::vector<int> size;
    /// Of all pieces, how many should lie in clusters.
    int puzzleInGroupPercent = 0;
    int puzzlesInGroup = 0;
};

struct ConfigContainerShuffle {
    static void Describe(Fields<ConfigContainerShuffle>& fields);

    std::string puzzleSortLogic;
    /// The logic applies until the player has completed this many levels; with -1, always.
    int disableIfPuzzlesComplete = 0;
    std::vector<ConfigSortByGroup> configSortByGroup;
};

class IServiceShufflePuzzles {
public:
    virtual ~IServiceShufflePuzzles() = default;

    /// Takes all pieces of the level, which must know their neighbours.
    virtual void ShuffleItems(std::vector<EcsEntity>& items) const = 0;
};

/// One logic of the tray's order.
class IHandlerPuzzleShuffle {
public:
    virtual ~IHandlerPuzzleShuffle() = default;

    /// A `KeySortLogic`.
    virtual std::string_view Key() const = 0;
    virtual bool CanHandle() const = 0;
    /// True when `items` holds the new order.
    virtual bool Shuffle(std::vector<EcsEntity>& items) = 0;
};

struct InstallerServiceShuffle : FeatureInstaller<InstallerServiceShuffle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
