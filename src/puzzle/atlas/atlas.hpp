// A cutting is one way of cutting a picture into pieces, and its atlas describes each of them. The build
// makes both: see docs/generated_assets.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "puzzle/atlas/grid_strategies.hpp"

namespace jigsaw::inline engine {
class Container;
class Texture;
class ResourceHolder;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline puzzle {

struct ModelPuzzleCellRaw {
    static void Describe(Fields<ModelPuzzleCellRaw>& fields);

    int atlasTextureIndex = 0;
    int index = 0;
    /// The piece's mask within its mask texture.
    Rect maskUV;
    /// The piece with its tabs, in the masks' pixels.
    Vector2Int imageSizePxPx;
    /// The corner of the cell within that.
    Vector2Int offsetImage;
    RectInt pixelRect;
    Vector2Int cellSizePx;
    Vector2 sizeCellRelative;
    /// The centre of the cell: the piece's own place.
    Vector2 positionRelative;
    /// The piece with its tabs, in cells.
    Vector2 relativePuzzleSize;
    /// The corner of the cell, as a share of that.
    Vector2 relativePuzzleOffset;

    /// The part of the picture that the piece covers with its tabs, in picture units.
    Rect RectRelative() const;
};

struct ModelAtlasLevelStaticData {
    static void Describe(Fields<ModelAtlasLevelStaticData>& fields);

    std::vector<Resource> resourcesTextures;
    Vector2Int imageSize;
    std::vector<ModelPuzzleCellRaw> puzzles;
    double tolerancePositions = 0;
    Vector2Int sizePuzzle;
};

/// The atlas of one cutting, as the game reads it. Every atlas has at least one cell.
class IModelAtlasLevel {
public:
    virtual ~IModelAtlasLevel() = default;

    virtual const std::string& Id() const = 0;
    virtual int CountPuzzles() const = 0;
    /// How close two positions must be to count as one, in picture units.
    virtual double TolerancePositions() const = 0;
    /// The size of cell 0, whatever the others' are.
    virtual Vector2 SizeCellBase() const = 0;
    /// The picture that the masks are laid out for, in pixels.
    virtual Vector2Int ImageSize() const = 0;
    virtual const std::vector<Resource>& TexturesMasks() const = 0;
    /// A piece's index is its cell's place here.
    virtual const std::vector<ModelPuzzleCellRaw>& Cells() const = 0;
    virtual std::shared_ptr<const IStrategyAdjacentIndexes> StrategyAdjacentIndexes() const = 0;
    virtual std::shared_ptr<const IStrategyAlignedPosition> StrategyAlignedPosition() const = 0;
    /// Columns and rows.
    virtual Vector2Int SizePuzzle() const = 0;
};

class ModelAtlasLevel final : public IModelAtlasLevel {
public:
    static void Describe(Fields<ModelAtlasLevel>& fields);

    /// What the generator of the cuttings fills; the game only reads atlases.
    void Setup(std::string idAtlas, ModelAtlasLevelStaticData staticData) {
        _id = std::move(idAtlas);
        _modelStaticData = std::move(staticData);
    }
    void SetupStrategyAlignedPosition(std::shared_ptr<IStrategyAlignedPosition> strategy) {
        _strategyAlignedPosition = std::move(strategy);
    }
    void SetupStrategyAdjacentIndexes(std::shared_ptr<IStrategyAdjacentIndexes> strategy) {
        _strategyAdjacentIndexes = std::move(strategy);
    }

    const std::string& Id() const override { return _id; }
    int CountPuzzles() const override { return static_cast<int>(Cells().size()); }
    double TolerancePositions() const override { return _modelStaticData.tolerancePositions; }
    Vector2 SizeCellBase() const override { return Cells().at(0).sizeCellRelative; }
    Vector2Int ImageSize() const override { return _modelStaticData.imageSize; }
    const std::vector<Resource>& TexturesMasks() const override { return _modelStaticData.resourcesTextures; }
    const std::vector<ModelPuzzleCellRaw>& Cells() const override { return _modelStaticData.puzzles; }
    std::shared_ptr<const IStrategyAdjacentIndexes> StrategyAdjacentIndexes() const override {
        return _strategyAdjacentIndexes;
    }
    std::shared_ptr<const IStrategyAlignedPosition> StrategyAlignedPosition() const override {
        return _strategyAlignedPosition;
    }
    Vector2Int SizePuzzle() const override { return _modelStaticData.sizePuzzle; }

private:
    std::string _id;
    ModelAtlasLevelStaticData _modelStaticData;
    std::shared_ptr<IStrategyAlignedPosition> _strategyAlignedPosition;
    std::shared_ptr<IStrategyAdjacentIndexes> _strategyAdjacentIndexes;
};

struct AtlasInfo {
    static void Describe(Fields<AtlasInfo>& fields);

    Resource modelAtlas;
    std::string id;
    Vector2Int imageSize;
    /// Columns and rows.
    Vector2Int SizePieces;

    int CountPieces() const { return SizePieces.x * SizePieces.y; }
};

/// A catalogue of cuttings.
class IContainerAtlasInfo {
public:
    virtual ~IContainerAtlasInfo() = default;

    virtual const std::vector<AtlasInfo>& Atlases() const = 0;
    virtual const std::string& TypeCutting() const = 0;
};

class ContainerAtlasInfo final : public IContainerAtlasInfo {
public:
    static void Describe(Fields<ContainerAtlasInfo>& fields);

    const std::vector<AtlasInfo>& Atlases() const override { return atlases; }
    /// Only the chosen key counts in the game.
    const std::string& TypeCutting() const override { return typeCutting.value; }

    ValueTextDropdown typeCutting;
    std::vector<AtlasInfo> atlases;
};

class IProviderAtlasPuzzle {
public:
    virtual ~IProviderAtlasPuzzle() = default;

    /// Loads at once, on behalf of `handler`. Throws std::invalid_argument for a cutting without an atlas.
    virtual std::shared_ptr<const IModelAtlasLevel> LoadAtlasPuzzle(std::string_view id,
                                                                    ResourceHolder handler) const = 0;
    /// The one catalogue, each time; none while it cannot be loaded.
    virtual std::vector<const IContainerAtlasInfo*> GetContainersAtlases() const = 0;
};

/// One of an atlas's mask pictures, held by `holder` and shared with whoever holds it already. The shader
/// reads red and green only. A picture that cannot be read is logged and gives none: its pieces show no
/// shape.
std::shared_ptr<Texture> LoadMaskTexture(ResourceHolder holder, const Resource& mask);

/// The catalogue is read at its first use. One that cannot be loaded is reported, and offers no cutting.
struct InstallerAtlasPuzzle : FeatureInstaller<InstallerAtlasPuzzle, Resource> {
    explicit InstallerAtlasPuzzle(Resource containerAtlasInfo)
        : containerAtlasInfo(std::move(containerAtlasInfo)) {}

    void InstallBindings(Container& container);

    Resource containerAtlasInfo;
};

}  // namespace jigsaw::inline puzzle
