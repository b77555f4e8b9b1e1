// The entity of the level's picture. The world holds the picture in memory for as long as it lives.
#pragma once

#include <vector>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "puzzle/pictures/picture_fit.hpp"
#include "textures/graphics/container_graphics.hpp"

namespace jigsaw::inline puzzle {

struct MarkerPictureLevel {};

/// From the blueprint. The world's end also ends the blueprint service's hold on it.
struct ComponentPictureLevelRaw {
    SharedTexture TexturePuzzle;
};

/// That the masks are laid out for. Like the next it is for initialisers only: the first frame removes it.
struct ComponentPictureLevelSize {
    Vector2Int ImageSize;
};

struct ComponentPictureLevelMasks {
    std::vector<Resource> TexturesMasks;
};

struct ComponentPictureLevelContainer {
    puzzle::ContainerLevelPicture ContainerLevelPicture;
};

struct InstallerSystemsPictureLevel : FeatureInstaller<InstallerSystemsPictureLevel> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
