#include "puzzle/spawn/create_views.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/tray/input_layers.hpp"
#include "puzzle/pieces/installer_pool_views.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/play/picture_level.hpp"

namespace jigsaw::inline puzzle {
namespace {

using PoolViewPuzzle = PoolViews<ViewPuzzle>;
using InstallerPoolPuzzleView = InstallerPoolViews<ViewPuzzle>;
JIGSAW_TYPE(InstallerPoolPuzzleView);

class InitializerPuzzleViewImage final : public IEcsInitializer {
public:
    InitializerPuzzleViewImage(EcsWorld& world, const ConfigPuzzleTextureShader& config)
        : _world(world), _config(config) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const EcsFilter pictures = _world.Filter().With<MarkerPictureLevel, ComponentPictureLevelContainer>();
        const EcsEntity entityPicture = FindSingle(pictures, "entityPictureLevel");
        if (!entityPicture) return;

        const auto& [picture] = entityPicture.Get<ComponentPictureLevelContainer>();
        const auto materials = CreateMaterials(entityPicture.Get<ComponentPictureLevelMasks>().TexturesMasks);
        const auto cells = level.Get<ComponentLevelCellsRaw>().Cells;
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            const ModelPuzzleCellRaw& cell = cells[piece.Get<ComponentPuzzleIndex>().index];
            piece.Set(ComponentPuzzleViewModelImage{std::make_shared<ViewModelPuzzleImage>(
                ViewModelPuzzleImage{.TextureImage = picture.Texture,
                                     .ImageRect = picture.ToTextureRect(cell.RectRelative()),
                                     .MaskUV = cell.maskUV,
                                     .OffsetImage = cell.offsetImage,
                                     .MaterialImage = materials.at(cell.atlasTextureIndex),
                                     .ImageSizePx = cell.imageSizePxPx,
                                     .CellSizePx = cell.cellSizePx})});
        }
    }

private:
    std::vector<std::shared_ptr<Material>> CreateMaterials(const std::vector<Resource>& masks) const {
        std::vector<std::shared_ptr<Material>> materials;
        for (const Resource& mask : masks) {
            materials.push_back(std::make_shared<Material>(_config.materialImage));
            materials.back()->SetTexture(_config.propertyMaterialImageMaskTexture,
                                         WindowSystemResources::Current().Load<Texture>(&_world, mask));
        }
        return materials;
    }

    EcsWorld& _world;
    const ConfigPuzzleTextureShader& _config;
};

class InitializerPuzzleView final : public IEcsInitializer {
public:
    InitializerPuzzleView(EcsWorld& world, PoolViewPuzzle& pool, IProviderZoneInputLayer& layers)
        : _world(world), _pool(pool), _layers(layers) {}

    void OnAwake() override {
        const int layer = _layers.GetConfigLayer(KeyConfigInputLayer::LayerPuzzle).layer;
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            const Handle<ViewPuzzle> view = _pool.Spawn();
            ExtensionsTransformable::SetEntityTransformable(_world, piece, *view, true);
            SetEntityInputTarget(piece, layer);
            piece.Set<MarkerInputZoneTarget>();
            piece.Set(ComponentPuzzleView{view});
            view->SetViewModelPuzzleImage(piece.Get<ComponentPuzzleViewModelImage>().ViewModelPuzzleImage);
        }
    }

    void Dispose() override {
        for (const EcsEntity piece : _world.Filter().With<ComponentPuzzleView>()) {
            const Handle<ViewPuzzle> view =
                std::exchange(piece.Get<ComponentPuzzleView>().viewPuzzle, nullptr);
            if (!view) continue;
            view->Dispose();
            _pool.Despawn(view);
        }
        _pool.Clear();
    }

private:
    EcsWorld& _world;
    PoolViewPuzzle& _pool;
    IProviderZoneInputLayer& _layers;
};

}  // namespace

void InstallerSystemsPuzzleView::Install(Container& container) {
    BindSystems<InitializerPuzzleViewImage, InitializerPuzzleView>(container);
}

}  // namespace jigsaw::inline puzzle
