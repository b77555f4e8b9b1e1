/*
 * Works out what each piece shows and then puts a pooled view on it. The first initializer
 * combines the level's cells with the loaded picture and its masks, and leaves the result on the
 * piece as a view model. The second takes a view from the pool for each piece, connects it to the
 * entity's transform and input, and hands it that view model, so it has to awake after the first.
 * On dispose the views return to their pool and the cached materials are dropped.
 */
#include "puzzle/spawn/create_views.hpp"

#include <memory>
#include <string>
#include <unordered_map>

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/atlas/atlas.hpp"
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
    InitializerPuzzleViewImage(EcsWorld& world, const IConfigPuzzleTextureShader& configPuzzleTextureShader)
        : _world(world),
          _config(configPuzzleTextureShader),
          _idMaterialTextureMask(configPuzzleTextureShader.PropertyMaterialImageMaskTexture()) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        // Without a level or a picture the pieces get no view model.
        if (!level) return;
        const EcsFilter pictures = _world.Filter().With<MarkerPictureLevel, ComponentPictureLevelContainer>();
        const EcsEntity entityPicture = FindSingle(pictures, "entityPictureLevel");
        if (!entityPicture) return;

        const ContainerLevelPicture& picture =
            entityPicture.Get<ComponentPictureLevelContainer>().ContainerLevelPicture;
        const std::vector<Resource>& masks = entityPicture.Get<ComponentPictureLevelMasks>().TexturesMasks;
        const auto cells = level.Get<ComponentLevelCellsRaw>().Cells;
        // A mask that cannot be read is told once, not for each of its pieces.
        std::unordered_map<int, std::shared_ptr<Texture>> loadedMasks;
        const auto mask = [&](int index) {
            // `try_emplace` adds an empty pointer on the first request for an index and reports it
            // as new. Whatever the load returns stays in the map, even null, so later pieces with
            // that index do not load again. `at` throws when the index lies beyond the list of
            // masks.
            const auto [loaded, isNew] = loadedMasks.try_emplace(index);
            if (isNew) loaded->second = LoadMaskTexture(&_world, masks.at(index));
            return loaded->second;
        };
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            // The index given at creation leads back to the cell the piece was made from. The tray
            // order would not do, since a shuffle changes it.
            const ModelPuzzleCellRaw& cell = cells[piece.Get<ComponentPuzzleIndex>().index];
            auto viewModel = std::make_shared<ViewModelPuzzleImage>();
            viewModel->imageRect = picture.ToTextureRect(cell.RectRelative());
            viewModel->maskUV = cell.maskUV;
            viewModel->offsetImage = cell.offsetImage;
            viewModel->textureImage = picture.Texture;
            // Pieces with the same atlas index end up with the same material: 100 pieces spread
            // over 2 mask textures need 2 materials, not 100.
            viewModel->materialImage = GetMaterial(mask(cell.atlasTextureIndex));
            viewModel->imageSizePx = cell.imageSizePxPx;
            viewModel->cellSizePx = cell.cellSizePx;
            piece.Set(ComponentPuzzleViewModelImage{std::move(viewModel)});
        }
    }

    void Dispose() override { _cacheMaterial.clear(); }

private:
    /// One for all the pieces of a mask texture.
    std::shared_ptr<Material> GetMaterial(const std::shared_ptr<Texture>& maskTexture) {
        // Taken by reference, so that a material made below is stored in the cache. The key is the
        // texture's address, and a null texture is a key like another, so pieces without a mask
        // share one material too.
        std::shared_ptr<Material>& material = _cacheMaterial[maskTexture.get()];
        if (!material) {
            // Each mask needs a material of its own, because the mask texture is set on the
            // material and not on the piece.
            material = std::make_shared<Material>(_config.MaterialImage());
            material->SetTexture(_idMaterialTextureMask, maskTexture);
        }
        return material;
    }

    EcsWorld& _world;
    const IConfigPuzzleTextureShader& _config;
    const std::string _idMaterialTextureMask;
    std::unordered_map<const Texture*, std::shared_ptr<Material>> _cacheMaterial;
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
            ExtensionsInput::SetEntityInputTarget(piece, layer);
            piece.Set<MarkerInputZoneTarget>();
            piece.Set(ComponentPuzzleView{view});
            // Reads the component that `InitializerPuzzleViewImage` has set. The view model is
            // shared, not built again.
            view->SetViewModelPuzzleImage(piece.Get<ComponentPuzzleViewModelImage>().ViewModelPuzzleImage);
        }
    }

    void Dispose() override {
        for (const EcsEntity piece : _world.Filter().With<ComponentPuzzleView>()) {
            // The handle is taken out of the component before the view goes back, so that the
            // piece does not keep pointing to a view the pool may hand out again. A piece whose
            // handle is already null is passed over.
            const Handle<ViewPuzzle> view =
                std::exchange(piece.Get<ComponentPuzzleView>().viewPuzzle, nullptr);
            if (!view) continue;
            view->Dispose();
            _pool.Despawn(view);
        }
        // Comes after the loop, once the views in use have been returned.
        _pool.Clear();
    }

private:
    EcsWorld& _world;
    PoolViewPuzzle& _pool;
    IProviderZoneInputLayer& _layers;
};

}  // namespace

void InstallerSystemsPuzzleView::InstallBindings(Container& container) {
    BindSystems<InitializerPuzzleViewImage, InitializerPuzzleView>(container);
}

}  // namespace jigsaw::inline puzzle
