// How a piece is drawn: one quad that shows its part of the picture, cut out by its mask. The board and the
// tray use the same view.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "ecs/input/pointer.hpp"
#include "ecs/transformable/view_transformable.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline puzzle {

/// What one piece is drawn from.
class IViewModelPuzzleImage {
public:
    virtual ~IViewModelPuzzleImage() = default;

    virtual const std::shared_ptr<Texture>& TextureImage() const = 0;
    /// The piece with its tabs, within the picture's texture.
    virtual Rect ImageRect() const = 0;
    /// The same within the mask's texture.
    virtual Rect MaskUV() const = 0;
    /// The corner of the cell within the piece, in the masks' pixels as the two sizes are.
    virtual Vector2Int OffsetImage() const = 0;
    /// Shared by the pieces of one mask texture.
    virtual const std::shared_ptr<Material>& MaterialImage() const = 0;
    virtual Vector2Int ImageSizePx() const = 0;
    virtual Vector2Int CellSizePx() const = 0;
};

class ViewModelPuzzleImage final : public IViewModelPuzzleImage {
public:
    const std::shared_ptr<Texture>& TextureImage() const override { return textureImage; }
    Rect ImageRect() const override { return imageRect; }
    Rect MaskUV() const override { return maskUV; }
    Vector2Int OffsetImage() const override { return offsetImage; }
    const std::shared_ptr<Material>& MaterialImage() const override { return materialImage; }
    Vector2Int ImageSizePx() const override { return imageSizePx; }
    Vector2Int CellSizePx() const override { return cellSizePx; }

    std::shared_ptr<Texture> textureImage;
    Rect imageRect;
    Rect maskUV;
    Vector2Int offsetImage;
    std::shared_ptr<Material> materialImage;
    Vector2Int imageSizePx;
    Vector2Int cellSizePx;
};

/// Lays a rectangle of the mask over the graphic beside it, if that is a single quad.
class MeshEffectUVMask final : public MeshEffect {
public:
    static constexpr int CountVert = 4;

    void UpdateUVRect(const Rect& rect);
    void ModifyMesh(std::span<Vertex> vertices) override;

private:
    /// The corners of `_uvRect` in the order of a quad's vertices: lower left, upper left, upper right, lower
    /// right.
    void RebuildBuffer();

    Rect _uvRect;
    std::array<Vector4, CountVert> _bufferUV{};
};

/// A piece's picture as its view shows it.
class ViewImagePuzzleBase : public Component {
public:
    static void Describe(Fields<ViewImagePuzzleBase>& fields);

    /// Anchored and pivoted at the lower left.
    Handle<RawImage> rawImage;

    /// Lets go of the picture.
    virtual void Dispose() { ClearImage(); }
    virtual void SetupImage(std::shared_ptr<const IViewModelPuzzleImage> viewModel) = 0;
    /// Fits the piece's cell to that width; the tabs stick out.
    virtual void SetSize(Vector2 size) = 0;
    virtual void ClearImage() {}
    /// Flashes up to `endValue` and back, in place of any blink under way.
    virtual void BlinkAnimation(float endValue, float duration, float prependInterval) = 0;
};

/// Cuts the picture out by the piece's mask, through its material.
class ViewImagePuzzleShaderMask final : public ViewImagePuzzleBase {
public:
    static void Describe(Fields<ViewImagePuzzleShaderMask>& fields);

    Handle<MeshEffectUVMask> meshEffectUVMask;

    void SetupImage(std::shared_ptr<const IViewModelPuzzleImage> viewModel) override;
    /// Does nothing before `SetupImage`.
    void SetSize(Vector2 size) override;
    /// Throws std::logic_error before `SetupImage`: there is no material to flash.
    void BlinkAnimation(float endValue, float duration, float prependInterval = 0) override;
    /// Ends a blink, back at the piece's own material.
    void CancelAnimation();
    void ClearImage() override;
    void RawImageClear();
    /// Lets go of the picture and the mask.
    void Dispose() override;

private:
    static constexpr std::string_view _idMaterialBlinkEffect = "_EffectAmount";

    std::shared_ptr<const IViewModelPuzzleImage> _viewModelPuzzle;
    Tween _animation;
    /// The piece's own copy of its material, which a blink brightens while the others stay as they are.
    std::shared_ptr<Material> _materialBlink;
};

/// Its rectangle is the piece's cell.
class ViewPuzzle final : public ViewTransformableRect, public IViewInputTarget {
public:
    static void Describe(Fields<ViewPuzzle>& fields);

    Handle<ViewImagePuzzleBase> viewImagePuzzle;
    // Parents for what other features draw beneath the piece, above it, and on it.
    Handle<RectTransform> rectNodeEffectBottom;
    Handle<RectTransform> rectNodeEffectTop;
    Handle<RectTransform> rectNodeViews;
    /// What it shows.
    std::shared_ptr<const IViewModelPuzzleImage> ViewModelPuzzleImage;

    Vector2 Size() const { return SizeLocal(); }
    ViewImagePuzzleBase& ViewImagePuzzle() const { return *viewImagePuzzle; }
    void SetSize(Vector2 size);
    void SetSizeLocal(Vector2 sizeDelta) override { SetSize(sizeDelta); }
    int SiblingIndex() const override;

    void SetViewModelPuzzleImage(std::shared_ptr<const IViewModelPuzzleImage> viewModel);
    void Dispose();
};

struct ComponentPuzzleViewModelImage {
    std::shared_ptr<const IViewModelPuzzleImage> ViewModelPuzzleImage;
};

struct ComponentPuzzleView {
    Handle<ViewPuzzle> viewPuzzle;
};

}  // namespace jigsaw::inline puzzle
