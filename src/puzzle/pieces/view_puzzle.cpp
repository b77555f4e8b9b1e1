/*
 * Draws a piece as one quad with two sets of texture coordinates, one for the picture and one for
 * the mask, and plays its blink. `ViewPuzzle` hands the view model and the size on to its image
 * view, which sets up the raw image and the mask effect from them. The image must be set before it
 * can be sized or blinked. A blink swaps the shared material for the piece's own copy and then
 * swaps it back.
 */
#include "puzzle/pieces/view_puzzle.hpp"

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {

void MeshEffectUVMask::UpdateUVRect(const Rect& rect) {
    _uvRect = rect;
    RebuildBuffer();
}

void MeshEffectUVMask::RebuildBuffer() {
    const float x = _uvRect.x;
    const float y = _uvRect.y;
    const float w = _uvRect.width;
    const float h = _uvRect.height;
    _bufferUV = {{{x, y, 0, 0}, {x, y + h, 0, 0}, {x + w, y + h, 0, 0}, {x + w, y, 0, 0}}};
}

void MeshEffectUVMask::ModifyMesh(std::span<Vertex> vertices) {
    // The buffer holds just the four corners of a quad, so a mesh of another size keeps its
    // coordinates.
    if (vertices.size() != CountVert) return;
    // The mask goes into the second set of coordinates; the first stays free for the picture's own
    // rectangle.
    for (std::size_t i = 0; i < CountVert; ++i) vertices[i].uv1 = {_bufferUV[i].x, _bufferUV[i].y};
}

void ViewImagePuzzleBase::Describe(Fields<ViewImagePuzzleBase>& fields) {
    fields("rawImage", &ViewImagePuzzleBase::rawImage).Required();
}

void ViewImagePuzzleShaderMask::Describe(Fields<ViewImagePuzzleShaderMask>& fields) {
    fields.Base<ViewImagePuzzleBase>();
    fields("meshEffectUVMask", &ViewImagePuzzleShaderMask::meshEffectUVMask).Required();
}

void ViewImagePuzzleShaderMask::SetupImage(std::shared_ptr<const IViewModelPuzzleImage> viewModel) {
    _viewModelPuzzle = std::move(viewModel);
    meshEffectUVMask->UpdateUVRect(_viewModelPuzzle->MaskUV());
    rawImage->uvRect = _viewModelPuzzle->ImageRect();
    rawImage->texture = _viewModelPuzzle->TextureImage();
    rawImage->material = _viewModelPuzzle->MaterialImage();
    // The copy takes the material's values as they are now; later changes to the shared material
    // do not reach it.
    _materialBlink = std::make_shared<Material>(*_viewModelPuzzle->MaterialImage());
}

void ViewImagePuzzleShaderMask::SetSize(Vector2 size) {
    if (!_viewModelPuzzle) return;
    // Scaled by the width alone: a piece keeps its shape.
    const float scale = size.x / static_cast<float>(_viewModelPuzzle->CellSizePx().x);
    // With a cell 100 pixels wide and a width of 50, the scale is 0.5: an image of 140 by 130
    // becomes 70 by 65. An offset of (20, 10) moves it to (-10, -5), which puts the cell's corner,
    // not the tab's, on the view's corner. The cell's width must not be 0.
    RectTransform& rect = rawImage->Transform();
    rect.SetSizeDelta(Vector2(_viewModelPuzzle->ImageSizePx()) * scale);
    rect.SetAnchoredPosition(Vector2(_viewModelPuzzle->OffsetImage()) * -scale);
}

void ViewImagePuzzleShaderMask::BlinkAnimation(float endValue, float duration, float prependInterval) {
    if (!_materialBlink) throw std::logic_error("A piece view blinks before it has its image");
    // An earlier blink would go on writing the same effect value, so it ends before the new one
    // starts.
    _animation.Kill();
    rawImage->material = _materialBlink;
    // The copy is already shown during the opening interval, so what the last blink left in it is
    // cleared first.
    _materialBlink->SetFloat(_idMaterialBlinkEffect, 0);
    // The step holds the material itself rather than reading the member, so the copy lives as long
    // as the tween needs it.
    const auto towards = [blink = _materialBlink](float from, float to) {
        return [blink, from, to](float progress) {
            blink->SetFloat(_idMaterialBlinkEffect, from + (to - from) * progress);
        };
    };
    // The duration covers the rise and the fall but not the interval: 0.4 after an interval of 0.1
    // ends at 0.5.
    const float half = duration * 0.5f;
    _animation = Sequence(this)
                     .AppendInterval(prependInterval)
                     .Append(TweenProgress(this, half, towards(0, endValue)).SetEase(Ease::Linear))
                     .Append(TweenProgress(this, half, towards(endValue, 0)).SetEase(Ease::Linear))
                     .OnComplete({this, [this] {
                                      _animation = {};
                                      rawImage->material = _viewModelPuzzle->MaterialImage();
                                  }});
}

void ViewImagePuzzleShaderMask::CancelAnimation() {
    if (!_animation.IsPlaying()) return;
    _animation.Complete();
    if (_viewModelPuzzle) rawImage->material = _viewModelPuzzle->MaterialImage();
    _animation = {};
}

// Ends the blink and resets the tint; the texture and the view model stay until `Dispose`.
void ViewImagePuzzleShaderMask::ClearImage() {
    CancelAnimation();
    RawImageClear();
}

void ViewImagePuzzleShaderMask::RawImageClear() {
    rawImage->color = Color::White;
}

void ViewImagePuzzleShaderMask::Dispose() {
    // The blink must end while the view model is still held, since the material to return to is
    // read from it. Afterwards `SetSize` does nothing and `BlinkAnimation` throws until the next
    // `SetupImage`.
    ClearImage();
    CancelAnimation();
    _viewModelPuzzle = nullptr;
    rawImage->texture = nullptr;
    rawImage->material = nullptr;
    _materialBlink = nullptr;
}

void ViewPuzzle::Describe(Fields<ViewPuzzle>& fields) {
    fields("viewImagePuzzle", &ViewPuzzle::viewImagePuzzle).Required();
    fields("rectNodeEffectBottom", &ViewPuzzle::rectNodeEffectBottom);
    fields("rectNodeEffectTop", &ViewPuzzle::rectNodeEffectTop);
    fields("rectNodeViews", &ViewPuzzle::rectNodeViews);
}

void ViewPuzzle::SetSize(Vector2 size) {
    Transform().SetSizeDelta(size);
    viewImagePuzzle->SetSize(size);
}

int ViewPuzzle::SiblingIndex() const {
    return Object().SiblingIndex();
}

// Does not size the image. A `SetSize` made before the first view model reached only the cell's
// rectangle, so it has to be called again after this.
void ViewPuzzle::SetViewModelPuzzleImage(std::shared_ptr<const IViewModelPuzzleImage> viewModel) {
    // Copied before the pointer is moved on below; the other order would store null here.
    ViewModelPuzzleImage = viewModel;
    viewImagePuzzle->SetupImage(std::move(viewModel));
}

void ViewPuzzle::Dispose() {
    viewImagePuzzle->Dispose();
    ViewModelPuzzleImage = nullptr;
}

JIGSAW_TYPE(MeshEffectUVMask);
JIGSAW_TYPE(ViewImagePuzzleShaderMask);
JIGSAW_TYPE(ViewPuzzle);

}  // namespace jigsaw::inline puzzle
