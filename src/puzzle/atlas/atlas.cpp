/*
 * Finds and loads the atlas of a cutting, and describes to reflection the data that atlases and
 * their catalogue consist of. A lookup goes from the id through the catalogue to an `AtlasInfo`,
 * whose resource is then loaded on behalf of the caller's holder. The catalogue comes from a
 * shared provider that may have none, which lookups treat like an unknown id. Mask textures take a
 * path of their own: they are decoded from a file and registered with the resources before they
 * are loaded from there.
 */
#include "puzzle/atlas/atlas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ProviderAtlasPuzzle final : public IProviderAtlasPuzzle {
public:
    explicit ProviderAtlasPuzzle(IProviderShared<ContainerAtlasInfo>& containerAtlasInfo)
        : _containerAtlasInfo(containerAtlasInfo) {}

    std::shared_ptr<const IModelAtlasLevel> LoadAtlasPuzzle(std::string_view id,
                                                            ResourceHolder handler) const override {
        // An unknown id and an atlas that fails to load both leave `atlas` null and end in the
        // same exception, so callers never get a null atlas.
        const AtlasInfo* info = FindContainerBy(id);
        auto atlas = info ? WindowSystemResources::Current().Load<ModelAtlasLevel>(handler, info->modelAtlas)
                          : nullptr;
        if (!atlas) throw std::invalid_argument(fmt::format("The cutting \"{}\" has no atlas", id));
        return atlas;
    }

    std::vector<const IContainerAtlasInfo*> GetContainersAtlases() const override {
        // The pointer does not own the catalogue: it is good only for as long as something else
        // holds it.
        if (const auto catalogue = _containerAtlasInfo.Value()) return {catalogue.get()};
        return {};
    }

private:
    /// The first of the list with exactly this id.
    const AtlasInfo* FindContainerBy(std::string_view id) const {
        const auto catalogue = _containerAtlasInfo.Value();
        if (!catalogue) return nullptr;
        const auto& atlases = catalogue->Atlases();
        const auto info = std::ranges::find(atlases, id, &AtlasInfo::id);
        // Points into the catalogue's own list, so it must not outlive the catalogue.
        return info == atlases.end() ? nullptr : &*info;
    }

    IProviderShared<ContainerAtlasInfo>& _containerAtlasInfo;
};

}  // namespace

std::shared_ptr<Texture> LoadMaskTexture(ResourceHolder holder, const Resource& mask) {
    WindowSystemResources& resources = WindowSystemResources::Current();
    // The file is decoded only when the resources do not have this mask yet for the holder. Both
    // ways end in the same `Load`, which then finds the texture under `mask`.
    if (!resources.IsLoaded(holder, mask)) {
        const auto file = Assets::FindFile(mask.GetAddress(), ".png");
        if (!file) return nullptr;
        try {
            resources.AddObject(
                holder, std::make_shared<Texture>(DecodeRedGreen(ReadFile(*file)), file->stem().string()),
                mask, {});
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
            return nullptr;
        }
    }
    return resources.Load<Texture>(holder, mask);
}

void ModelPuzzleCellRaw::Describe(Fields<ModelPuzzleCellRaw>& fields) {
    fields("atlasTextureIndex", &ModelPuzzleCellRaw::atlasTextureIndex);
    fields("index", &ModelPuzzleCellRaw::index);
    fields("maskUV", &ModelPuzzleCellRaw::maskUV);
    fields("imageSizePxPx", &ModelPuzzleCellRaw::imageSizePxPx);
    fields("offsetImage", &ModelPuzzleCellRaw::offsetImage);
    fields("pixelRect", &ModelPuzzleCellRaw::pixelRect);
    fields("cellSizePx", &ModelPuzzleCellRaw::cellSizePx);
    fields("sizeCellRelative", &ModelPuzzleCellRaw::sizeCellRelative);
    fields("positionRelative", &ModelPuzzleCellRaw::positionRelative);
    fields("relativePuzzleSize", &ModelPuzzleCellRaw::relativePuzzleSize);
    fields("relativePuzzleOffset", &ModelPuzzleCellRaw::relativePuzzleOffset);
}

// Goes from the cell's centre to its lower corner, then back by the tabs that stick out below and
// to the left. Along one axis, take a cell of 0.1 centred at 0.25, a piece of 1.5 cells and an
// offset of 0.2: the size is 0.15, the cell starts at 0.20, and the piece starts at 0.20 - 0.15 *
// 0.2 = 0.17 and ends at 0.32.
Rect ModelPuzzleCellRaw::RectRelative() const {
    const Vector2 size = sizeCellRelative * relativePuzzleSize;
    return Rect::FromPositionSize(positionRelative - sizeCellRelative / 2 - size * relativePuzzleOffset,
                                  size);
}

void ModelAtlasLevelStaticData::Describe(Fields<ModelAtlasLevelStaticData>& fields) {
    fields("resourcesTextures", &ModelAtlasLevelStaticData::resourcesTextures);
    fields("imageSize", &ModelAtlasLevelStaticData::imageSize);
    fields("puzzles", &ModelAtlasLevelStaticData::puzzles);
    fields("tolerancePositions", &ModelAtlasLevelStaticData::tolerancePositions);
    fields("sizePuzzle", &ModelAtlasLevelStaticData::sizePuzzle);
}

void ModelAtlasLevel::Describe(Fields<ModelAtlasLevel>& fields) {
    fields("id", &ModelAtlasLevel::_id);
    fields("modelStaticData", &ModelAtlasLevel::_modelStaticData);
    // The two strategies are required, unlike the fields above, and the accessors hand them out
    // without a check. Their names here keep the underscore, while `id` and `modelStaticData` drop
    // it.
    fields("_strategyAlignedPosition", &ModelAtlasLevel::_strategyAlignedPosition).Required();
    fields("_strategyAdjacentIndexes", &ModelAtlasLevel::_strategyAdjacentIndexes).Required();
}

void AtlasInfo::Describe(Fields<AtlasInfo>& fields) {
    fields("modelAtlas", &AtlasInfo::modelAtlas);
    fields("id", &AtlasInfo::id);
    fields("imageSize", &AtlasInfo::imageSize);
    fields("SizePieces", &AtlasInfo::SizePieces);
}

void ContainerAtlasInfo::Describe(Fields<ContainerAtlasInfo>& fields) {
    fields("typeCutting", &ContainerAtlasInfo::typeCutting);
    fields("atlases", &ContainerAtlasInfo::atlases);
}

void InstallerAtlasPuzzle::InstallBindings(Container& container) {
    ExtensionsContainer::BindValueResource<ContainerAtlasInfo>(container, containerAtlasInfo);
    // The catalogue itself is resolved through the provider bound above, and only when someone
    // asks for it. The result is null when the provider has no catalogue.
    container.BindMethod<IContainerAtlasInfo>([](Container& creator) -> std::shared_ptr<IContainerAtlasInfo> {
        return creator.Resolve<IProviderShared<ContainerAtlasInfo>>().Value();
    });
    container.Bind<ProviderAtlasPuzzle>().As<IProviderAtlasPuzzle>();
}

JIGSAW_TYPE(ModelAtlasLevel);
JIGSAW_TYPE(ContainerAtlasInfo);

}  // namespace jigsaw::inline puzzle
