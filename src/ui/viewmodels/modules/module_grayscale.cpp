#include "ui/viewmodels/modules/module_grayscale.hpp"

#include <memory>
#include <optional>

#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline ui {
namespace {

/// Each switch that is on sets its property to one of its two values; one that is off leaves it as it is.
/// The default values are the graphic's own, unless written.
class ModuleGrayscaleImage final : public ModuleGrayscale {
public:
    static void Describe(Fields<ModuleGrayscaleImage>& fields) {
        fields("graphics", &ModuleGrayscaleImage::_graphics);
        fields("useMaterial", &ModuleGrayscaleImage::_useMaterial);
        fields("materialDefault", &ModuleGrayscaleImage::_materialDefault);
        fields("materialGrayscale", &ModuleGrayscaleImage::_materialGrayscale);
        fields("useColor", &ModuleGrayscaleImage::_useColor);
        fields("colorDefault", &ModuleGrayscaleImage::_colorDefault);
        fields("colorGrayscale", &ModuleGrayscaleImage::_colorGrayscale);
        fields("useSprite", &ModuleGrayscaleImage::_useSprite);
        fields("spriteDefault", &ModuleGrayscaleImage::_spriteDefault);
        fields("spriteGrayscale", &ModuleGrayscaleImage::_spriteGrayscale);
    }

    void ValidateEditor() override {
        if (!_graphics) _graphics = windowComponent->Object().GetComponent<Graphic>();
        if (!_graphics) return;
        if (!_materialDefault) _materialDefault = _graphics->material;
        if (!_colorDefault) _colorDefault = _graphics->color;
        if (const auto image = _graphics.As<Image>(); image && !_spriteDefault)
            _spriteDefault = image->GetSprite();
    }

    void SetGrayscaleEffect(bool value) override {
        if (!_graphics) return;
        if (_useMaterial) _graphics->material = value ? _materialGrayscale : _materialDefault;
        if (_useColor) _graphics->color = (value ? _colorGrayscale : _colorDefault).value_or(Color::White);
        if (const auto image = _graphics.As<Image>(); image && _useSprite)
            image->SetSprite(value ? _spriteGrayscale : _spriteDefault);
    }

private:
    /// The one on its component's object, unless given.
    Handle<Graphic> _graphics;
    bool _useMaterial = false;
    std::shared_ptr<Material> _materialDefault;
    std::shared_ptr<Material> _materialGrayscale;
    bool _useColor = false;
    std::optional<Color> _colorDefault;
    std::optional<Color> _colorGrayscale;
    /// Only an `Image` has a sprite; on another graphic this switch does nothing.
    bool _useSprite = false;
    std::shared_ptr<Sprite> _spriteDefault;
    std::shared_ptr<Sprite> _spriteGrayscale;
};

/// As the image's, for a text's sheet of inline sprites and its colour.
class ModuleGrayscaleText final : public ModuleGrayscale {
public:
    static void Describe(Fields<ModuleGrayscaleText>& fields) {
        fields("graphics", &ModuleGrayscaleText::_graphics);
        fields("useSpriteAsset", &ModuleGrayscaleText::_useSpriteAsset);
        fields("spriteAssetDefault", &ModuleGrayscaleText::_spriteAssetDefault);
        fields("spriteAssetGrayscale", &ModuleGrayscaleText::_spriteAssetGrayscale);
        fields("useColor", &ModuleGrayscaleText::_useColor);
        fields("colorDefault", &ModuleGrayscaleText::_colorDefault);
        fields("colorGrayscale", &ModuleGrayscaleText::_colorGrayscale);
    }

    void ValidateEditor() override {
        if (!_graphics) _graphics = windowComponent->Object().GetComponent<Text>();
        if (!_graphics) return;
        if (!_spriteAssetDefault) _spriteAssetDefault = _graphics->SpriteAsset();
        if (!_colorDefault) _colorDefault = _graphics->color;
    }

    void SetGrayscaleEffect(bool value) override {
        if (!_graphics) return;
        if (_useSpriteAsset) _graphics->SetSpriteAsset(value ? _spriteAssetGrayscale : _spriteAssetDefault);
        if (_useColor) _graphics->color = (value ? _colorGrayscale : _colorDefault).value_or(Color::White);
    }

private:
    /// The one on its component's object, unless given.
    Handle<Text> _graphics;
    bool _useSpriteAsset = false;
    /// Without one, the text shows the sheet that all texts share.
    std::shared_ptr<const SpriteSheet> _spriteAssetDefault;
    std::shared_ptr<const SpriteSheet> _spriteAssetGrayscale;
    bool _useColor = false;
    std::optional<Color> _colorDefault;
    std::optional<Color> _colorGrayscale;
};

JIGSAW_TYPE(ModuleGrayscale);
JIGSAW_TYPE(ModuleGrayscaleImage);
JIGSAW_TYPE(ModuleGrayscaleText);

}  // namespace

void SetGrayscaleEffect(WindowObject& object, bool value) {
    for (ModuleGrayscale* module : extensions::ExtensionsWindowObject::FindModules<ModuleGrayscale>(object))
        module->SetGrayscaleEffect(value);
}

}  // namespace jigsaw::inline ui
