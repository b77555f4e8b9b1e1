// A cutting is one way of cutting a picture into pieces, and its atlas describes each of them. The build
// makes both: see docs/generated_assets.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resource.hpp"
#include "puzzle/atlas/grid_strategies.hpp"

namespace jigsaw::inline engine {
class Container;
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

class ModelAtlasLevel {
public:
    static void Describe(Fields<ModelAtlasLevel>& fields);

    const std::string& Id() const { return _id; }
    int CountPuzzles() const { return static_cast<int>(Cells().size()); }
    /// How close two positions must be to count as one, in picture units.
    double TolerancePositions() const { return _modelStaticData.tolerancePositions; }
    Vector2 SizeCellBase() const { return Cells().at(0).sizeCellRelative; }
    /// The picture that the masks are laid out for, in pixels.
    Vector2Int ImageSize() const { return _modelStaticData.imageSize; }
    const std::vector<Resource>& TexturesMasks() const { return _modelStaticData.resourcesTextures; }
    /// A piece's index is its cell's place here.
    const std::vector<ModelPuzzleCellRaw>& Cells() const { return _modelStaticData.puzzles; }
    std::shared_ptr<const IStrategyAdjacentIndexes> StrategyAdjacentIndexes() const {
        return _strategyAdjacentIndexes;
    }
    std::shared_ptr<const IStrategyAlignedPosition> StrategyAlignedPosition() const {
        return _strategyAlignedPosition;
    }
    /// Columns and rows.
    Vector2Int SizePuzzle() const { return _modelStaticData.sizePuzzle; }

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

/// The catalogue of cuttings.
struct ContainerAtlasInfo {
    static void Describe(Fields<ContainerAtlasInfo>& fields);

    std::string typeCutting;
    std::vector<AtlasInfo> atlases;
};

class IProviderAtlasPuzzle {
public:
    virtual ~IProviderAtlasPuzzle() = default;

    /// Loads at once, on behalf of `holder`, with its masks, which are held by `holder` too. Throws
    /// std::invalid_argument for a cutting without an atlas.
    virtual std::shared_ptr<const ModelAtlasLevel> LoadAtlasPuzzle(std::string_view id,
                                                                   ResourceHolder holder) const = 0;
    /// Begins reading the cutting on workers, so that loading it soon after costs less: the start screen
    /// asks for the cutting that it offers. Only the last cutting asked for is kept.
    virtual void PrepareAtlasPuzzle(std::string_view id) = 0;
    virtual std::vector<const ContainerAtlasInfo*> GetContainersAtlases() const = 0;
};

struct InstallerAtlasPuzzle {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
