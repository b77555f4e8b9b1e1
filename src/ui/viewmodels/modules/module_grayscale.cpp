#include "ui/viewmodels/modules/module_grayscale.hpp"

#include <optional>

#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline ui {
namespace {

/// What the two modules share. A switch is on when its grey value is written.
class ModuleGrayscaleGraphic : public ModuleGrayscale {
public:
    static void Describe(Fields<ModuleGrayscaleGraphic>& fields) {
        fields("graphics", &ModuleGrayscaleGraphic::_graphics);
        fields("desaturate", &ModuleGrayscaleGraphic::_desaturate);
        fields("colorDefault", &ModuleGrayscaleGraphic::_colorDefault);
        fields("colorGrayscale", &ModuleGrayscaleGraphic::_colorGrayscale);
    }

    void ValidateEditor() override {
        if (!_graphics) _graphics = windowComponent->Object().GetComponent<Graphic>();
        if (_graphics && !_colorDefault) _colorDefault = _graphics->color;
    }

    void SetGrayscaleEffect(bool value) override {
        if (!_graphics) return;
        if (_desaturate) _graphics->grayscale = value;
        if (_colorGrayscale)
            _graphics->color = value ? *_colorGrayscale : _colorDefault.value_or(Color::White);
    }

protected:
    /// The one on its component's object, unless given.
    Handle<Graphic> _graphics;

private:
    /// Draws it without its colours: a picture, or the sprites within a text.
    bool _desaturate = false;
    /// The graphic's own, unless given.
    std::optional<Color> _colorDefault;
    std::optional<Color> _colorGrayscale;
};

class ModuleGrayscaleText final : public ModuleGrayscaleGraphic {};

class ModuleGrayscaleImage final : public ModuleGrayscaleGraphic {
public:
    static void Describe(Fields<ModuleGrayscaleImage>& fields) {
        fields.Base<ModuleGrayscaleGraphic>();
        fields("spriteDefault", &ModuleGrayscaleImage::_spriteDefault);
        fields("spriteGrayscale", &ModuleGrayscaleImage::_spriteGrayscale);
    }

    void ValidateEditor() override {
        ModuleGrayscaleGraphic::ValidateEditor();
        if (const auto image = _graphics.As<Image>(); image && !_spriteDefault)
            _spriteDefault = image->GetSprite();
    }

    void SetGrayscaleEffect(bool value) override {
        ModuleGrayscaleGraphic::SetGrayscaleEffect(value);
        if (const auto image = _graphics.As<Image>(); image && _spriteGrayscale)
            image->SetSprite(value ? _spriteGrayscale : _spriteDefault);
    }

private:
    std::shared_ptr<Sprite> _spriteDefault;
    std::shared_ptr<Sprite> _spriteGrayscale;
};

JIGSAW_TYPE(ModuleGrayscale);
JIGSAW_TYPE(ModuleGrayscaleImage);
JIGSAW_TYPE(ModuleGrayscaleText);

}  // namespace

void SetGrayscaleEffect(WindowObject& object, bool value) {
    for (ModuleGrayscale* module : FindModules<ModuleGrayscale>(object)) module->SetGrayscaleEffect(value);
}

}  // namespace jigsaw::inline ui
