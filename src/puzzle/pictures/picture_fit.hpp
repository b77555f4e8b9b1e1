// A picture comes in any size, while a cutting has a shape. Fitting chooses the part that the puzzle shows.
#pragma once

#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline textures {
class ContainerTexture;
}

namespace jigsaw::inline puzzle {

struct ContainerLevelPicture {
    /// The loaded picture itself, not a copy.
    std::shared_ptr<engine::Texture> Texture;
    /// The part that is shown.
    RectInt PixelRect;

    float AspectRatio() const;
    /// From picture units, where `PixelRect` spans 0 to 1, to shares of the whole texture.
    Rect ToTextureRect(const Rect& rectRelative) const;
};

/// The largest part of the image that has the mask's shape, centred.
RectInt GenerateSubImageRect(Vector2Int imageSize, Vector2Int maskSize);

class IServiceFitTextureToMask {
public:
    virtual ~IServiceFitTextureToMask() = default;

    /// Throws `NullError` for an empty picture.
    virtual ContainerLevelPicture FitTextureToMask(const ContainerTexture& image,
                                                   Vector2Int maskSize) const = 0;
};

struct ConfigPuzzleTextureShader {
    static void Describe(Fields<ConfigPuzzleTextureShader>& fields);

    /// Copied for each mask texture.
    Material materialImage;
    std::string propertyMaterialImageMaskTexture = "_MaskTex";
};

class InstallerPuzzleTexture final : public Installer {
public:
    static void Describe(Fields<InstallerPuzzleTexture>& fields);
    void InstallBindings(Container& container) override;

private:
    ConfigPuzzleTextureShader _configPuzzleTextureShader;
};

}  // namespace jigsaw::inline puzzle
