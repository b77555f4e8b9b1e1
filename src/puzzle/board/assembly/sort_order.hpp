#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
class EcsWorld;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline puzzle {

class IContainerPuzzlesGroups;

/// Asks for the pieces' views to be stacked as the groups are listed.
void RequestSiblingOrder(EcsWorld& world, const IContainerPuzzlesGroups& groups);

/// Draws the group in the hand on top, and the others in the order of their registry.
struct InstallerSystemsGroupSortOrder : FeatureInstaller<InstallerSystemsGroupSortOrder> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
