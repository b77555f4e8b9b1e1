#include "puzzle/pieces/view_puzzle.hpp"

#include <array>

#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {

void MeshEffectUVMask::ModifyMesh(std::span<Vertex> vertices) {
    static constexpr std::array<Vector2, 4> Corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    if (vertices.size() != Corners.size()) return;
    for (std::size_t i = 0; i < Corners.size(); ++i) vertices[i].uv1 = _uvRect.PointAt(Corners[i]);
}

void ViewImagePuzzleShaderMask::Describe(Fields<ViewImagePuzzleShaderMask>& fields) {
    fields("rawImage", &ViewImagePuzzleShaderMask::rawImage).Required();
    fields("meshEffectUVMask", &ViewImagePuzzleShaderMask::meshEffectUVMask).Required();
}

void ViewImagePuzzleShaderMask::SetupImage(std::shared_ptr<const ViewModelPuzzleImage> viewModel) {
    _animation.Kill();
    _viewModelPuzzle = std::move(viewModel);
    meshEffectUVMask->UpdateUVRect(_viewModelPuzzle->MaskUV);
    rawImage->uvRect = _viewModelPuzzle->ImageRect;
    rawImage->texture = _viewModelPuzzle->TextureImage;
    rawImage->material = _viewModelPuzzle->MaterialImage;
    _materialBlink = std::make_shared<Material>(*_viewModelPuzzle->MaterialImage);
}

void ViewImagePuzzleShaderMask::SetSize(Vector2 size) {
    if (!_viewModelPuzzle) return;
    const float scale = size.x / static_cast<float>(_viewModelPuzzle->CellSizePx.x);
    RectTransform& rect = rawImage->Transform();
    rect.SetSizeDelta(Vector2(_viewModelPuzzle->ImageSizePx) * scale);
    rect.SetAnchoredPosition(Vector2(_viewModelPuzzle->OffsetImage) * -scale);
}

void ViewImagePuzzleShaderMask::BlinkAnimation(float endValue, float duration, float prependInterval) {
    if (!_viewModelPuzzle) return;
    _animation.Kill();
    _materialBlink->effectAmount = 0;
    rawImage->material = _materialBlink;
    const auto flash = [blink = _materialBlink, endValue](float progress) {
        blink->effectAmount = endValue * PingPong(progress * 2, 1);
    };
    _animation = TweenProgress(this, duration, flash)
                     .SetEase(Ease::Linear)
                     .SetDelay(prependInterval)
                     .OnComplete({this, [this] { rawImage->material = _viewModelPuzzle->MaterialImage; }});
}

void ViewImagePuzzleShaderMask::ClearImage() {
    _animation.Complete();
    rawImage->color = Color::White;
}

void ViewImagePuzzleShaderMask::Dispose() {
    ClearImage();
    _viewModelPuzzle = nullptr;
    _materialBlink = nullptr;
    rawImage->texture = nullptr;
    rawImage->material = nullptr;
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

void ViewPuzzle::SetViewModelPuzzleImage(std::shared_ptr<const ViewModelPuzzleImage> viewModel) {
    viewImagePuzzle->SetupImage(std::move(viewModel));
    viewImagePuzzle->SetSize(Size());
}

void ViewPuzzle::Dispose() {
    viewImagePuzzle->Dispose();
}

JIGSAW_TYPE(MeshEffectUVMask);
JIGSAW_TYPE(ViewImagePuzzleShaderMask);
JIGSAW_TYPE(ViewPuzzle);

}  // namespace jigsaw::inline puzzle
