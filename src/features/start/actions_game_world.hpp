// A puzzle reaches the game scene as a blueprint of two entities, the level and its picture. The actions of
// the scene's graph build the world from it, run it and end it.
#pragma once

#include "ecs/world/blueprint_world.hpp"
#include "engine/di/installer.hpp"
#include "puzzle/play/level.hpp"
#include "textures/graphics/container_graphics.hpp"

namespace jigsaw::inline features {

std::shared_ptr<IContainerBlueprintEntity> CreateBlueprintLevel(ComponentConfigLevel config,
                                                                PlacementStartPuzzle placement);
/// Hold the picture in the name of `IServiceBlueprintWorld`; the world lets go when it ends. Without this
/// entity the scene loads the picture itself.
std::shared_ptr<IContainerBlueprintEntity> CreateBlueprintTexture(SharedTexture texturePuzzle);

/// Into the puzzle's world: the game screen counts as open while the world lives.
struct InstallerScreenGameAnalytics : FeatureInstaller<InstallerScreenGameAnalytics> {
    void InstallBindings(Container& container);
};

/// For the project container, since the blueprint outlives the scene that fills it.
struct InstallerGameBlueprint : FeatureInstaller<InstallerGameBlueprint> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
