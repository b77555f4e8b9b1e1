/*
 * Chooses the centred part of a picture that has the mask's shape, without touching any pixels.
 * FitTextureToMask hands the shared texture and the chosen rectangle to a ContainerLevelPicture,
 * which later maps picture units to shares of the texture. The rest describes the settings and
 * binds them together with the fitting service.
 */
#include "puzzle/pictures/picture_fit.hpp"

#include <utility>

#include "app/destroy/service_destroy.hpp"
#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "textures/graphics/container_graphics.hpp"

namespace jigsaw::inline puzzle {

// Width and height must be above zero, as both are divisors. A rectangle at (50, 0) of 100 by 200
// gives the ratio 0.5 and the offset (0.5, 0).
ContainerLevelPicture::ContainerLevelPicture(std::shared_ptr<engine::Texture> texture, RectInt pixelRect,
                                             IServiceDestroy* serviceDestroy)
    : Texture(std::move(texture)),
      PixelRect(pixelRect),
      AspectRatio(static_cast<float>(pixelRect.width) / static_cast<float>(pixelRect.height)),
      OffsetRelative(static_cast<float>(pixelRect.x) / static_cast<float>(pixelRect.width),
                     static_cast<float>(pixelRect.y) / static_cast<float>(pixelRect.height)),
      _serviceDestroy(serviceDestroy) {}

// Needs a texture. In one of 200 by 100 with the part {50, 0, 100, 100} shown, the unit square
// becomes (0.25, 0) to (0.75, 1).
Rect ContainerLevelPicture::ToTextureRect(const Rect& rectRelative) const {
    const Rect shown = PixelRect;
    const Vector2 size = Texture->Size();
    return Rect::FromMinMax(shown.PointAt(rectRelative.Min()) / size,
                            shown.PointAt(rectRelative.Max()) / size);
}

void ContainerLevelPicture::Dispose() {
    if (_serviceDestroy && Texture) _serviceDestroy->QueueDestroy(Texture);
    // Dropping the reference also keeps a second call from queueing the texture again.
    Texture = nullptr;
}

ContainerLevelPicture ServiceFitTextureToMask::FitTextureToMask(const ContainerTexture& image,
                                                                Vector2Int maskSize) const {
    if (!image.Texture()) throw NullError("The level's picture is empty");
    return {image.Texture(), GenerateSubImageRect(image.Texture()->Size(), maskSize), &_serviceDestroy};
}

// Both sides of the mask must be above zero. An image of 400 by 300 and a square mask give the
// size 300 by 300 and the corner (50, 0).
RectInt ServiceFitTextureToMask::GenerateSubImageRect(Vector2Int imageSize, Vector2Int maskSize) {
    const float ratio = static_cast<float>(maskSize.x) / static_cast<float>(maskSize.y);
    const Vector2 image = imageSize;
    // Within the picture on both axes, so that the part shown has the mask's shape.
    const Vector2Int size = FloorToInt(Min(image, Vector2{image.y * ratio, image.x / ratio}));
    // Halving whole numbers puts an odd spare pixel on the far side: 5 left over give a corner at
    // 2.
    const Vector2Int corner = (imageSize - size) / 2;
    return {corner.x, corner.y, size.x, size.y};
}

void ConfigPuzzleTextureShader::Describe(Fields<ConfigPuzzleTextureShader>& fields) {
    fields("materialImage", &ConfigPuzzleTextureShader::materialImage);
    fields("propertyMaterialImageMaskTexture", &ConfigPuzzleTextureShader::propertyMaterialImageMaskTexture);
}

void ConfigPuzzleImageBorder::Describe(Fields<ConfigPuzzleImageBorder>& fields) {
    fields("borderSize", &ConfigPuzzleImageBorder::borderSize);
    fields("roundRadius", &ConfigPuzzleImageBorder::roundRadius);
    fields("colorScale", &ConfigPuzzleImageBorder::colorScale);
}

void InstallerPuzzleTexture::Describe(Fields<InstallerPuzzleTexture>& fields) {
    fields("configPuzzleTextureShader", &InstallerPuzzleTexture::_configPuzzleTextureShader);
    fields("configPuzzleImageBorder", &InstallerPuzzleTexture::_configPuzzleImageBorder);
}

// The fitting service takes the border config bound here and an IServiceDestroy, which this
// installer does not bind.
void InstallerPuzzleTexture::InstallBindings(Container& container) {
    container.BindInstance(_configPuzzleTextureShader).As<IConfigPuzzleTextureShader>();
    container.BindInstance(_configPuzzleImageBorder).As<IConfigPuzzleImageBorder>();
    container.Bind<ServiceFitTextureToMask>().As<IServiceFitTextureToMask>();
}

JIGSAW_TYPE(InstallerPuzzleTexture);

}  // namespace jigsaw::inline puzzle
