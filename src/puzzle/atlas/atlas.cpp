#include "puzzle/atlas/atlas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/window_system_resources.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ProviderAtlasPuzzle final : public IProviderAtlasPuzzle {
public:
    explicit ProviderAtlasPuzzle(const ContainerAtlasInfo& catalogue) : _catalogue(catalogue) {}

    std::shared_ptr<const ModelAtlasLevel> LoadAtlasPuzzle(std::string_view id,
                                                           ResourceHolder holder) const override {
        const auto info = std::ranges::find(_catalogue.atlases, id, &AtlasInfo::id);
        auto atlas = info == _catalogue.atlases.end()
                         ? nullptr
                         : WindowSystemResources::Current().Load<ModelAtlasLevel>(holder, info->modelAtlas);
        if (!atlas) throw std::invalid_argument(fmt::format("The cutting \"{}\" has no atlas", id));
        return atlas;
    }

    std::vector<const ContainerAtlasInfo*> GetContainersAtlases() const override { return {&_catalogue}; }

private:
    const ContainerAtlasInfo& _catalogue;
};

}  // namespace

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

void InstallerAtlasPuzzle::Install(Container& container) {
    container.BindInstance(Assets::Load<ContainerAtlasInfo>("cuttings/catalogue"));
    container.Bind<ProviderAtlasPuzzle>().As<IProviderAtlasPuzzle>();
}

JIGSAW_TYPE(ModelAtlasLevel);
JIGSAW_TYPE(ContainerAtlasInfo);

}  // namespace jigsaw::inline puzzle
