// A picture comes in any size, while a cutting has a shape. Fitting chooses the part that the puzzle shows.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline app {
class IServiceDestroy;
}

namespace jigsaw::inline textures {
class ContainerTexture;
}

namespace jigsaw::inline puzzle {

/// The part of a level's picture that a puzzle shows, and what follows from it.
class ContainerLevelPicture {
public:
    ContainerLevelPicture() = default;
    /// `serviceDestroy` is needed only to `Dispose` of it.
    ContainerLevelPicture(std::shared_ptr<engine::Texture> texture, RectInt pixelRect,
                          IServiceDestroy* serviceDestroy = nullptr);

    /// The loaded picture itself, not a copy.
    std::shared_ptr<engine::Texture> Texture;
    /// The part that is shown, in the texture's pixels.
    RectInt PixelRect;
    /// Of `PixelRect`, as it was when made.
    float AspectRatio = 1;
    /// `PixelRect`'s corner in sizes of `PixelRect`, as it was when made.
    Vector2 OffsetRelative;

    /// From picture units, where `PixelRect` spans 0 to 1, to shares of the whole texture.
    Rect ToTextureRect(const Rect& rectRelative) const;
    /// Only for a picture that owns its texture: a fitted one shares the texture cache's.
    void Dispose();

private:
    IServiceDestroy* _serviceDestroy = nullptr;
};

class IConfigPuzzleTextureShader {
public:
    virtual ~IConfigPuzzleTextureShader() = default;

    /// Copied for each mask texture.
    virtual const Material& MaterialImage() const = 0;
    /// The material's property that takes the mask texture.
    virtual const std::string& PropertyMaterialImageMaskTexture() const = 0;
};

struct ConfigPuzzleTextureShader final : IConfigPuzzleTextureShader {
    static void Describe(Fields<ConfigPuzzleTextureShader>& fields);

    const Material& MaterialImage() const override { return materialImage; }
    const std::string& PropertyMaterialImageMaskTexture() const override {
        return propertyMaterialImageMaskTexture;
    }

    Material materialImage;
    std::string propertyMaterialImageMaskTexture = "_MaskTex";
};

/// How a picture made to the mask's size is framed (picture_pixels.hpp).
class IConfigPuzzleImageBorder {
public:
    virtual ~IConfigPuzzleImageBorder() = default;

    virtual int BorderSize() const = 0;
    virtual int RoundRadius() const = 0;
    virtual float ColorScale() const = 0;
};

struct ConfigPuzzleImageBorder final : IConfigPuzzleImageBorder {
    static void Describe(Fields<ConfigPuzzleImageBorder>& fields);

    int BorderSize() const override { return borderSize; }
    int RoundRadius() const override { return roundRadius; }
    float ColorScale() const override { return colorScale; }

    int borderSize = 4;
    int roundRadius = 16;
    float colorScale = 1.25f;
};

class ExceptionGenerateTexture : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IServiceFitTextureToMask {
public:
    virtual ~IServiceFitTextureToMask() = default;

    /// Throws `NullError` for an empty picture.
    virtual ContainerLevelPicture FitTextureToMask(const ContainerTexture& image,
                                                   Vector2Int maskSize) const = 0;
};

class ServiceFitTextureToMask final : public IServiceFitTextureToMask {
public:
    ServiceFitTextureToMask(const IConfigPuzzleImageBorder& configPuzzleImageBorder,
                            IServiceDestroy& serviceDestroy)
        : _configPuzzleImageBorder(configPuzzleImageBorder), _serviceDestroy(serviceDestroy) {}

    ContainerLevelPicture FitTextureToMask(const ContainerTexture& image, Vector2Int maskSize) const override;

    /// The largest part of the image that has the mask's shape, centred.
    static RectInt GenerateSubImageRect(Vector2Int imageSize, Vector2Int maskSize);
    /// The other way, which the game does not take: a copy of exactly the mask's size, with a shaded border
    /// and round corners (picture_pixels.cpp). It owns its texture, and shows all of it.
    ContainerLevelPicture ExpandImageToMask(const engine::Texture& image, Vector2Int maskSize) const;

private:
    const IConfigPuzzleImageBorder& _configPuzzleImageBorder;
    IServiceDestroy& _serviceDestroy;
};

class InstallerPuzzleTexture final : public Installer {
public:
    static void Describe(Fields<InstallerPuzzleTexture>& fields);
    void InstallBindings(Container& container) override;

private:
    ConfigPuzzleTextureShader _configPuzzleTextureShader;
    ConfigPuzzleImageBorder _configPuzzleImageBorder;
};

}  // namespace jigsaw::inline puzzle
