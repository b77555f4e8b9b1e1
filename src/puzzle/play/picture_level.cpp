/*
 * Prepares the level's picture as the world starts and lets go of it as the world ends. The first
 * initialiser puts the atlas's picture size and masks on the picture entity; the second fits the
 * texture to that size and keeps the result. So the level's atlas must be loaded first, then these
 * two run in order, all before the first frame's cleanup.
 */
#include "puzzle/play/picture_level.hpp"

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/blueprint_world.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerPictureLevel final : public IEcsInitializer {
public:
    explicit InitializerPictureLevel(EcsWorld& world) : _world(world) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const IModelAtlasLevel& atlas = *level.Get<ComponentLevelAtlas>().ModelAtlasLevel;
        for (const EcsEntity picture : _world.Filter().With<MarkerPictureLevel>()) {
            picture.Set(ComponentPictureLevelSize{atlas.ImageSize()});
            picture.Set(ComponentPictureLevelMasks{atlas.TexturesMasks()});
        }
    }

private:
    EcsWorld& _world;
};

class InitializerPictureLevelFit final : public IEcsInitializer {
public:
    InitializerPictureLevelFit(EcsWorld& world, IServiceFitTextureToMask& fit,
                               IServiceBlueprintWorld& blueprints)
        : _world(world),
          _pictures(world.Filter().With<MarkerPictureLevel, ComponentPictureLevelRaw>()),
          _fit(fit),
          _blueprints(blueprints) {}

    void OnAwake() override {
        const EcsEntity picture = FindSingle(_pictures, "entityPictureLevel");
        if (!picture) return;
        ContainerTexture& texture = *picture.Get<ComponentPictureLevelRaw>().TexturePuzzle;
        // The world's own hold is taken before the fit. Dispose ends it, so both calls must pass
        // the same address.
        texture.AddBlock(&_world);
        const Vector2Int maskSize = picture.Get<ComponentPictureLevelSize>().ImageSize;
        picture.Set(ComponentPictureLevelContainer{_fit.FitTextureToMask(texture, maskSize)});
    }

    void Dispose() override {
        // Goes through the filter instead of calling FindSingle, so a world without a picture has
        // nothing to release and logs nothing here.
        for (const EcsEntity picture : _pictures) {
            ContainerTexture& texture = *picture.Get<ComponentPictureLevelRaw>().TexturePuzzle;
            texture.RemoveBlock(&_blueprints);
            texture.RemoveBlock(&_world);
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _pictures;
    IServiceFitTextureToMask& _fit;
    IServiceBlueprintWorld& _blueprints;
};

}  // namespace

void InstallerSystemsPictureLevel::InstallBindings(Container& container) {
    // The raw texture gets no cleanup, since Dispose still reads it.
    BindSystems<SystemCleanup<ComponentPictureLevelMasks>, SystemCleanup<ComponentPictureLevelSize>,
                InitializerPictureLevel, InitializerPictureLevelFit>(container);
}

}  // namespace jigsaw::inline puzzle
