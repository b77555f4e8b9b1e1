// Modules that let a template name a picture, to be loaded only when its component is initialised.

#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "ui/components/image_component.hpp"

namespace jigsaw::inline ui {
namespace {

/// Loads in the background, for the image component to hold.
template <Resource::ObjectType Kind>
class PictureLoadModule final : public ImageComponentModule {
public:
    static void Describe(Fields<PictureLoadModule>& fields) {
        fields("resource", &PictureLoadModule::_resource);
    }

    void OnInit() override {
        // An address does not say in which form a picture is wanted.
        _resource.objectType = Kind;
        imageComponent->SetImage(_resource);
    }

private:
    Resource _resource;
};

void ShowOn(Image& image, std::shared_ptr<Sprite> sprite) {
    image.SetSprite(std::move(sprite));
}

void ShowOn(RawImage& image, std::shared_ptr<Texture> texture) {
    image.texture = std::move(texture);
}

/// Loads at once onto a graphic, and holds the picture itself.
template <class Picture, class Target>
class PictureLoadDirectModule final : public WindowComponentModule {
public:
    static void Describe(Fields<PictureLoadDirectModule>& fields) {
        fields("resource", &PictureLoadDirectModule::_resource);
        fields("image", &PictureLoadDirectModule::_image).Required();
    }

    void OnInit() override { ShowOn(*_image, _resource.Load(this)); }
    void OnDeInit() override { _resource.Unload(this); }

private:
    ResourceOf<Picture> _resource;
    Handle<Target> _image;
};

using ResourceSpriteLoadModule = PictureLoadModule<Resource::ObjectType::Sprite>;
using ResourceTextureLoadModule = PictureLoadModule<Resource::ObjectType::Texture>;
using ResourceSpriteLoadDirectModule = PictureLoadDirectModule<Sprite, Image>;
using ResourceTextureLoadDirectModule = PictureLoadDirectModule<Texture, RawImage>;

}  // namespace

JIGSAW_TYPE(ResourceSpriteLoadModule);
JIGSAW_TYPE(ResourceTextureLoadModule);
JIGSAW_TYPE(ResourceSpriteLoadDirectModule);
JIGSAW_TYPE(ResourceTextureLoadDirectModule);

}  // namespace jigsaw::inline ui
