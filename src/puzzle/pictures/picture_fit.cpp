#include "puzzle/pictures/picture_fit.hpp"

#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "textures/graphics/container_graphics.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ServiceFitTextureToMask final : public IServiceFitTextureToMask {
public:
    ContainerLevelPicture FitTextureToMask(const ContainerTexture& image,
                                           Vector2Int maskSize) const override {
        if (!image.Texture()) throw NullError("The level's picture is empty");
        return {image.Texture(), GenerateSubImageRect(image.Texture()->Size(), maskSize)};
    }
};

}  // namespace

float ContainerLevelPicture::AspectRatio() const {
    return static_cast<float>(PixelRect.width) / static_cast<float>(PixelRect.height);
}

Rect ContainerLevelPicture::ToTextureRect(const Rect& rectRelative) const {
    const Rect shown = PixelRect;
    const Vector2 size = Texture->Size();
    return Rect::FromMinMax(shown.PointAt(rectRelative.Min()) / size,
                            shown.PointAt(rectRelative.Max()) / size);
}

RectInt GenerateSubImageRect(Vector2Int imageSize, Vector2Int maskSize) {
    const float ratio = static_cast<float>(maskSize.x) / static_cast<float>(maskSize.y);
    const Vector2 image = imageSize;
    const Vector2Int size = FloorToInt(Min(image, Vector2{image.y * ratio, image.x / ratio}));
    const Vector2Int corner = (imageSize - size) / 2;
    return {corner.x, corner.y, size.x, size.y};
}

void ConfigPuzzleTextureShader::Describe(Fields<ConfigPuzzleTextureShader>& fields) {
    fields("materialImage", &ConfigPuzzleTextureShader::materialImage);
    fields("propertyMaterialImageMaskTexture", &ConfigPuzzleTextureShader::propertyMaterialImageMaskTexture);
}

void InstallerPuzzleTexture::Describe(Fields<InstallerPuzzleTexture>& fields) {
    fields("configPuzzleTextureShader", &InstallerPuzzleTexture::_configPuzzleTextureShader);
}

void InstallerPuzzleTexture::InstallBindings(Container& container) {
    container.BindInstance(_configPuzzleTextureShader);
    container.Bind<ServiceFitTextureToMask>().As<IServiceFitTextureToMask>();
}

JIGSAW_TYPE(InstallerPuzzleTexture);

}  // namespace jigsaw::inline puzzle
