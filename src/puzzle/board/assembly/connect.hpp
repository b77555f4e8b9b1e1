// Joining: a piece that has come to rest, appeared or turned merges its group with each neighbour that fits.
#pragma once

#include <vector>

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

struct RequestTryConnectNeighbours {
    EcsEntity EntityPuzzle;
    bool InitialMerge = false;
    /// The piece's own group survives, rather than its neighbour's.
    bool IsMergedTo = false;
};

struct RequestMergeGroups {
    int GroupA = 0;
    /// The survivor, unless either group is already part of another merge in this frame.
    int GroupB = 0;
    bool InitialMerge = false;
    EcsEntity EntityPuzzleMoved;
};

/// One for each set of groups that became one.
struct EventGroupsMerged {
    int GroupId = 0;
    /// A saved board is being rebuilt; the player did nothing.
    bool InitialMerge = false;
};

/// On both pieces of a pair that found each other.
struct SignalPuzzleRequestedConnection {};

struct ExtensionsPuzzleGroups {
    /// Whether two pieces are turned alike and lie, within the tolerance, as they do in the picture.
    static bool ArePuzzlesCurrentNeighbours(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB,
                                            double tolerancePositions);

    /// The piece's picture neighbours that are shown, fit it and belong to other groups. Only pieces on the
    /// board count, so that none is pulled out of the player's hand.
    static std::vector<EcsEntity> GetNotConnectedNeighbourPuzzles(EcsEntity entityPuzzle,
                                                                  double tolerancePositions);

    /// Up to four, in their stored order.
    static const std::vector<EcsEntity>& GetNeighboursInPictureOnAssembly(EcsEntity entityPuzzle);
};

struct InstallerSystemsAssemblyRequestConnect : FeatureInstaller<InstallerSystemsAssemblyRequestConnect> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsAssemblyPuzzleGroups : FeatureInstaller<InstallerSystemsAssemblyPuzzleGroups> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
