// How a piece is drawn: one quad that shows its part of the picture, cut out by its mask. The board and the
// tray use the same view.
#pragma once

#include <memory>

#include "ecs/input/pointer.hpp"
#include "ecs/transformable/view_transformable.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline puzzle {

/// What one piece is drawn from.
struct ViewModelPuzzleImage {
    std::shared_ptr<Texture> TextureImage;
    /// The piece with its tabs, within the picture's texture.
    Rect ImageRect;
    /// The same within the mask's texture.
    Rect MaskUV;
    /// The corner of the cell within the piece, in the masks' pixels as the two sizes are.
    Vector2Int OffsetImage;
    /// Shared by the pieces of one mask texture.
    std::shared_ptr<Material> MaterialImage;
    Vector2Int ImageSizePx;
    Vector2Int CellSizePx;
};

/// Lays a rectangle of the mask over the graphic beside it, if that is a single quad.
class MeshEffectUVMask final : public MeshEffect {
public:
    void UpdateUVRect(const Rect& rect) { _uvRect = rect; }
    void ModifyMesh(std::span<Vertex> vertices) override;

private:
    Rect _uvRect;
};

class ViewImagePuzzleShaderMask final : public Component {
public:
    static void Describe(Fields<ViewImagePuzzleShaderMask>& fields);

    /// Anchored and pivoted at the lower left.
    Handle<RawImage> rawImage;
    Handle<MeshEffectUVMask> meshEffectUVMask;

    void SetupImage(std::shared_ptr<const ViewModelPuzzleImage> viewModel);
    /// Fits the piece's cell to that width; the tabs stick out. Does nothing before `SetupImage`.
    void SetSize(Vector2 size);
    /// Flashes up to `endValue` and back, in place of any blink under way.
    void BlinkAnimation(float endValue, float duration, float prependInterval = 0);
    void ClearImage();
    /// Lets go of the picture and the mask.
    void Dispose();

private:
    std::shared_ptr<const ViewModelPuzzleImage> _viewModelPuzzle;
    /// The piece's own copy of its material, which a blink brightens while the others stay as they are.
    std::shared_ptr<Material> _materialBlink;
    Tween _animation;
};

/// Its rectangle is the piece's cell.
class ViewPuzzle final : public ViewTransformableRect, public IViewInputTarget {
public:
    static void Describe(Fields<ViewPuzzle>& fields);

    Handle<ViewImagePuzzleShaderMask> viewImagePuzzle;
    // Parents for what other features draw beneath the piece, above it, and on it.
    Handle<RectTransform> rectNodeEffectBottom;
    Handle<RectTransform> rectNodeEffectTop;
    Handle<RectTransform> rectNodeViews;

    Vector2 Size() const { return SizeLocal(); }
    void SetSize(Vector2 size);
    void SetSizeLocal(Vector2 sizeDelta) override { SetSize(sizeDelta); }
    int SiblingIndex() const override;

    void SetViewModelPuzzleImage(std::shared_ptr<const ViewModelPuzzleImage> viewModel);
    void Dispose();
};

struct ComponentPuzzleViewModelImage {
    std::shared_ptr<const puzzle::ViewModelPuzzleImage> ViewModelPuzzleImage;
};

struct ComponentPuzzleView {
    Handle<ViewPuzzle> viewPuzzle;
};

}  // namespace jigsaw::inline puzzle
